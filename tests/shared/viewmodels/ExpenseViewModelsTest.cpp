// The expense form, the expense list, the short editor and its list, over a
// real database, the recording cloud fakes (cloud switch on) and the driver's
// dialogs: loads by vehicle and year, totals, search, add, edit, refused
// input, deletes asked and confirmed, vehicle changes, failures.

#include "platform/async/Dispatcher.h"
#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/stores/FakeCloudServices.h"
#include "shared/viewmodels/ExpenseEditViewModel.h"
#include "shared/viewmodels/ExpenseEditViewModelB.h"
#include "shared/viewmodels/ExpenseListViewModel.h"
#include "shared/viewmodels/ExpenseListViewModelB.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Dispatcher;
using platform::async::Task;
using platform::core::CultureInfo;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::Guid;

// An expense facade whose reads, or writes, fail.
class FailingExpenseFacade final : public ExpenseFacade {
public:
    // Breaks the filtered read only. Reads by key and of all records are not overridden, so a test
    // can still look at the database while the list cannot load.
    bool failReads = false;
    // Breaks add, update and delete by key together. Both switches can be turned off again in the
    // middle of a test to try a second time.
    bool failWrites = false;

    // None of these overrides is a coroutine, so the exception leaves the call itself, before a
    // task exists. A caller that means to catch it must have the call, and not only the await,
    // inside its try block.
    Task<RecordList> GetFilteredAsync(const QueryFilter<Expense>& filter) override {
        if (failReads) throw platform::core::InvalidOperationException("the disk is gone");
        return ExpenseFacade::GetFilteredAsync(filter);
    }
    Task<int> AddAsync(std::shared_ptr<Expense> record) override {
        if (failWrites) throw platform::core::InvalidOperationException("the disk is full");
        return ExpenseFacade::AddAsync(std::move(record));
    }
    Task<int> UpdateAndSaveAsync(std::shared_ptr<Expense> record) override {
        if (failWrites) throw platform::core::InvalidOperationException("the disk is full");
        return ExpenseFacade::UpdateAndSaveAsync(std::move(record));
    }
    Task<int> DeleteByIdAsync(Guid id) override {
        if (failWrites) throw platform::core::InvalidOperationException("the disk is full");
        return ExpenseFacade::DeleteByIdAsync(id);
    }
};

// Each test gets its own facades, fakes and fixed clock. The helpers write through the same
// expense facade the view models use, so records added as test data also reach the cloud fake and
// count in its upload totals.
class ExpenseViewModelsTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // The expected texts, such as "$1,012.75" and "5/2/2026", hold for this culture only.
        // Tests that switch to de-DE need not switch back, because TearDown restores the culture
        // found at the start.
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("en-US"));
        // The cloud switch on: every write goes on to the kind's synchroniser.
        auto context = NewContext();
        // Any row of kind 0 is removed first, so that the one added below is the only switch row,
        // and its value 1 is what turns the cloud on.
        context->Database().ExecuteSqlRaw("DELETE FROM \"KindRecord\" WHERE \"KindCode\" = 0");
        auto row = std::make_shared<KindRecord>();
        row->KindCode = 0;
        row->Value = 1;
        context->Set<KindRecord>().Add(row);
        context->SaveChanges();
    }
    void TearDown() override {
        CultureInfo::SetCurrentCulture(previousCulture);
        ViewModelTest::TearDown();
    }

    static void Settle() { Dispatcher::Main().RunUntilIdle(); }
    // Runs the dispatcher until idle and then takes the result, so it suits tasks that can finish
    // on their own. A task that waits for a dialog is still open at that point; the tests keep
    // such a task, call Settle, press the button and settle again.
    template <class T>
    static T Await(Task<T> task) {
        Settle();
        return task.Result();
    }

    // The current argument sets Flag1, which marks the vehicle the list opens with. The key is
    // read from the record after the add has completed.
    Guid AddVehicle(std::string name, bool current = false) {
        auto record = std::make_shared<Vehicle>();
        record->Name = std::move(name);
        record->Text1 = std::string("Model");
        record->Detail9 = std::string("K-AB 1");
        record->Flag1 = current;
        (void)Await(vehicles->AddAsync(record));
        return record->Id;
    }
    // The amount is passed as text so that the decimal is exact; 1000.25 does not go through a
    // floating-point value. The linked argument sets Flag1, which marks an expense that the list
    // does not open in its form.
    Guid AddExpense(Guid vehicle, const char* amount, DateTime date, int kind,
                    std::optional<std::string> description = std::nullopt, bool linked = false) {
        auto record = std::make_shared<Expense>();
        record->VehicleId = vehicle;
        record->Amount = Decimal::Parse(amount);
        record->Date = date;
        record->Kind = kind;
        record->Description = std::move(description);
        record->Flag1 = linked;
        (void)Await(expenses->AddAsync(record));
        return record->Id;
    }
    // Gives null when no record has the key, which the delete test uses to prove that the record
    // is gone.
    std::shared_ptr<Expense> Stored(Guid id) { return Await(expenses->GetByIdAsync(id)); }

    // The list starts out busy, so a later check that it is not busy proves that loading cleared
    // the state. The vehicle row is built after the load, when the selected vehicle is known.
    std::shared_ptr<ExpenseListViewModel> OpenList() {
        auto list = std::make_shared<ExpenseListViewModel>(expenses, vehicles, Navigation(), Pages());
        list->SetIsBusy(true);
        Await(list->InitializeAsync());
        list->BuildVehicleRow();
        return list;
    }
    // The form as the list opens it: pushed on the navigation stack.
    std::shared_ptr<ExpenseEditViewModel> OpenForm(bool editing, std::shared_ptr<ExpenseModel> row) {
        // Kept in the fixture so that the page outlives this helper. Pushing it makes the
        // navigation stack two deep: a size of 2 later means the form is still open and 1 means it
        // has closed.
        form = std::make_shared<platform::forms::ContentPage>();
        Await(Navigation().PushAsync(form));
        auto editor = std::make_shared<ExpenseEditViewModel>(form->Navigation(), vehicles, expenses, editing,
                                                             std::move(row), Pages());
        Await(editor->LoadAsync());
        return editor;
    }
    // Supplies plain pages in place of the real ones and notes what they were asked for. A null
    // chooserHost means no chooser was opened, and editedRows holds the very models handed to the
    // form. The makers capture the fixture, so they may only be called while it lives.
    ExpensePageMakers Pages() {
        ExpensePageMakers pages;
        pages.VehicleChooser = [this](std::shared_ptr<IVehicleSelectionHost> host) {
            chooserHost = std::move(host);
            return std::make_shared<platform::forms::ContentPage>();
        };
        pages.DescriptionEditor = [](std::shared_ptr<ViewModelBase>) {
            return std::make_shared<platform::forms::ContentPage>();
        };
        pages.ExpenseEditor = [this](std::shared_ptr<ExpenseModel> row) {
            editedRows.push_back(row);
            return std::make_shared<platform::forms::ContentPage>();
        };
        return pages;
    }
    // Returns the years in the order offered; the value -1 stands for the entry that covers all
    // years.
    static std::vector<int> YearValues(OptionCollection& options) {
        std::vector<int> values;
        for (const auto& option : options) values.push_back(option->Value);
        return values;
    }
    // Keeps the order of the rows, so comparing the result checks sorting and filtering at once.
    // ToString leaves out the currency format, which belongs to the formatted text fields.
    static std::vector<std::string> Amounts(ExpenseListViewModel::ExpenseCollection& rows) {
        std::vector<std::string> amounts;
        for (const auto& row : rows) amounts.push_back(row->Amount().ToString());
        return amounts;
    }

    // Read while the fixture is constructed, which is before SetUp changes the culture. Moving
    // this into SetUp after that change would restore the wrong one.
    CultureInfo previousCulture = CultureInfo::CurrentCulture();
    // Today is 15 June 2026, 10:00, for every test. That fixes the current year at 2026 and makes
    // 16 June a date in the future.
    std::shared_ptr<platform::core::FixedClock> clock =
        std::make_shared<platform::core::FixedClock>(DateTime(2026, 6, 15, 10, 0, 0), platform::core::TimeSpan());
    // Built from the clock above, so it must stay declared after it.
    platform::core::Clock::Override clockOverride{clock};
    storetest::FakeCloudServices cloud;
    testsupport::FakeServices services;
    std::shared_ptr<FailingExpenseFacade> expenses = std::make_shared<FailingExpenseFacade>();
    std::shared_ptr<VehicleFacade> vehicles = std::make_shared<VehicleFacade>();
    std::shared_ptr<platform::forms::ContentPage> form;
    std::shared_ptr<IVehicleSelectionHost> chooserHost;
    std::vector<std::shared_ptr<ExpenseModel>> editedRows;
};

TEST_F(ExpenseViewModelsTest, TheListShowsTheCurrentVehiclesExpensesOfTheChosenYearWithTheirTotal) {
    // The van is added first, so the car cannot lead the list just because it was stored earlier.
    const Guid other = AddVehicle("Van");
    const Guid car = AddVehicle("Car", true);
    // The 2026 total for the car is 12.50 + 1000.25 = 1012.75. The 40 from 2025 joins only when
    // all years are chosen, giving 1052.75, and the van's 99 belongs in neither sum.
    AddExpense(car, "12.50", DateTime(2026, 3, 1), 0);
    AddExpense(car, "1000.25", DateTime(2026, 5, 2, 8, 30, 0), 2, std::string("yearly"));
    AddExpense(car, "40", DateTime(2025, 7, 9), 9);
    AddExpense(other, "99", DateTime(2026, 1, 1), 0);

    const auto list = OpenList();
    ASSERT_NE(list->SelectedVehicle(), nullptr);
    EXPECT_EQ(list->SelectedVehicle()->Name(), "Car") << "the current vehicle comes first";
    EXPECT_EQ(YearValues(list->YearOptions()), (std::vector<int>{2026, 2025, -1}));
    EXPECT_EQ(list->YearOptions()[2]->Text, AppResources::AllYearsText());
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"1000.25", "12.50"})) << "newest first";
    EXPECT_EQ(list->TotalText(), "$1,012.75");
    EXPECT_EQ(list->Title(), "TOTAL");
    EXPECT_FALSE(list->IsBusy());
    EXPECT_FALSE(list->IsEmpty());
    EXPECT_TRUE(list->HasExpenses());

    const auto& row = list->Expenses()[0];
    EXPECT_EQ(row->VehicleText(), "Car");
    EXPECT_EQ(row->ExtraText1(), "5/2/2026");  // the culture's short date
    EXPECT_EQ(row->ExtraText2(), "$1,000.25");
    EXPECT_EQ(row->ExtraText3(), AppResources::ExpenseKindText02());
    EXPECT_EQ(row->Description(), "yearly");
    EXPECT_FALSE(row->Flag1());

    const auto& vehiclesShown = list->Vehicles();
    ASSERT_EQ(vehiclesShown.Count(), 2u);
    EXPECT_EQ(vehiclesShown[0]->ExtraText1(), "CAR");
    EXPECT_TRUE(vehiclesShown[0]->ExtraFlag1());
    EXPECT_FALSE(vehiclesShown[1]->ExtraFlag1());
    EXPECT_EQ(services.currentVehicle->names.back(), "Car");
    ASSERT_EQ(list->VehicleRows().Count(), 1u);
    EXPECT_EQ(list->VehicleRows()[0]->Name(), "Car");
    EXPECT_EQ(list->VehicleRows()[0]->Number1(), 18);

    // Index 2 is the entry for all years in {2026, 2025, -1}. The test loads explicitly after
    // setting the index and then compares the rows.
    list->SetSelectedYearIndex(2);
    Await(list->LoadExpensesAsync());
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"1000.25", "12.50", "40"}));
    EXPECT_EQ(list->TotalText(), "$1,052.75");

    // Only the culture changes here, and a reload is enough to show it: the texts are formatted
    // anew on each load and not kept from the first one.
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    Await(list->LoadExpensesAsync());
    EXPECT_EQ(list->TotalText(), "1.052,75\u00A0€") << "the culture's own currency format";
}

// A reload, as after an edit or on coming back to the page, keeps the rows on
// show: the list hears of the new row but never of a reset, and only the
// changed row raises, only what changed.
TEST_F(ExpenseViewModelsTest, AReloadKeepsTheRowsOnShowAndRaisesOnlyWhatChanged) {
    const Guid car = AddVehicle("Car", true);
    const Guid edited = AddExpense(car, "10", DateTime(2026, 3, 1), 0);
    // The linked row has a description and carries an image, and nothing about it changes. It is
    // there to show that loading such a row again raises no event.
    AddExpense(car, "20", DateTime(2026, 2, 1), 0, std::string("linked"), true);
    const auto list = OpenList();
    // A copy of the row pointers, so that after the reload the tests below can ask for the same
    // objects and not merely for equal values.
    const auto before = list->Expenses().ToVector();
    std::vector<std::string> raised;
    for (const auto& row : before)
        row->PropertyChanged.Add([&raised](auto&, const platform::core::PropertyChangedEventArgs& e) {
            raised.push_back(e.PropertyName);
        });
    // Subscribed after the first load, so the initial filling of the list does not count,
    // whichever way it is done.
    bool reset = false;
    list->Expenses().CollectionChanged.Add([&reset](auto&, const auto& change) {
        reset = reset || change.Action == platform::core::NotifyCollectionChangedAction::Reset;
    });

    // The change is made on a record read from the database and not on the row's model, so the
    // list can learn of it only by loading again.
    const auto record = Stored(edited);
    record->Amount = Decimal::Parse("11");
    (void)Await(expenses->UpdateAndSaveAsync(record));
    AddExpense(car, "30", DateTime(2026, 4, 1), 0);
    Await(list->LoadExpensesAsync());

    // The new April expense goes in front and the two old rows move down one place: before[0], now
    // 11, is at index 1 and before[1] is at index 2.
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"30", "11", "20"}));
    EXPECT_EQ(list->Expenses()[1], before[0]);
    EXPECT_EQ(list->Expenses()[2], before[1]);
    EXPECT_FALSE(reset);
    // Both old rows write into one vector, so this also proves that the unchanged row was silent.
    // The amount changed and with it its formatted text; date, kind and description raised
    // nothing.
    EXPECT_EQ(raised, (std::vector<std::string>{"Amount", "ExtraText2"}));
}

TEST_F(ExpenseViewModelsTest, ChoosingAnotherVehicleReloadsItsYearsAndExpensesAndMovesTheMark) {
    const Guid car = AddVehicle("Car", true);
    const Guid van = AddVehicle("Van");
    // The car has 2026 and 2025, the van 2025 and 2024. The year 2025 is thus at index 1 for the
    // car and at index 0 for the van, which tells keeping the year from keeping the index.
    AddExpense(car, "10", DateTime(2025, 3, 1), 0);
    AddExpense(car, "11", DateTime(2026, 3, 1), 0);
    AddExpense(van, "20", DateTime(2025, 4, 1), 0);
    AddExpense(van, "21", DateTime(2024, 4, 1), 0);
    const auto list = OpenList();
    list->SetSelectedYearIndex(1); // 2025
    Await(list->LoadExpensesAsync());
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"10"}));

    const auto vanModel = list->Vehicles()[1];
    Await(list->SelectVehicleAsync(vanModel));
    EXPECT_EQ(YearValues(list->YearOptions()), (std::vector<int>{2025, 2024, -1}));
    EXPECT_EQ(list->SelectedYearIndex(), 0) << "the chosen year, 2025, is kept by its value";
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"20"}));
    EXPECT_FALSE(list->Vehicles()[0]->ExtraFlag1());
    EXPECT_TRUE(list->Vehicles()[1]->ExtraFlag1());
    EXPECT_EQ(services.currentVehicle->names.back(), "Van");

    // The chooser hands over the vehicle and keeps it as the current one.
    Await(list->ChooseVehicleAsync());
    // The chooser gets the list itself as its host, so a choice made there comes back to this
    // list.
    ASSERT_EQ(chooserHost, list);
    EXPECT_EQ(app->ModalStack().size(), 1u);
    // Selecting a vehicle changes only this list; storing it makes the choice last. The list
    // opened next is a new object, so it can know of the van only from what was stored.
    Await(list->StoreSelectedVehicleAsync());
    const auto reopened = OpenList();
    EXPECT_EQ(reopened->SelectedVehicle()->Name(), "Van");

    const auto told = services.currentVehicle->names.size();
    Await(list->SelectVehicleAsync(nullptr));
    EXPECT_EQ(list->SelectedVehicle(), nullptr);
    // Without a vehicle the years shrink to the current one and the entry for all. The chosen 2025
    // is no longer offered, so the selection falls back to 2026, where 11 is the only expense of
    // either vehicle.
    EXPECT_EQ(YearValues(list->YearOptions()), (std::vector<int>{2026, -1}));
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"11"})) << "no vehicle key: any vehicle's";
    EXPECT_FALSE(list->Vehicles()[0]->ExtraFlag1());
    EXPECT_FALSE(list->Vehicles()[1]->ExtraFlag1());
    EXPECT_EQ(services.currentVehicle->names.size(), told) << "the platform is not told of no vehicle";
}

TEST_F(ExpenseViewModelsTest, SearchNarrowsTheVehiclesExpensesOfEveryYearAsTheOwnerTypes) {
    const Guid car = AddVehicle("Car", true);
    const Guid van = AddVehicle("Van");
    AddExpense(car, "1", DateTime(2026, 3, 1), 0);                             // kind "Fuel"
    AddExpense(car, "2", DateTime(2024, 3, 1), 2, std::string("Fuel card fee")); // by description
    AddExpense(car, "3", DateTime(2026, 4, 1), 11, std::string("Airport"));
    AddExpense(van, "4", DateTime(2026, 4, 1), 0);
    const auto list = OpenList();
    ASSERT_EQ(list->Expenses().Count(), 2u);

    // The text is trimmed, its case is ignored, and it is looked for in the description and in the
    // name of the kind. So "  park " finds 3 through its kind, as "Airport" does not contain it,
    // and "a" finds 3 and 2 but not the plain fuel row. The sign "%" matches nothing, so it is
    // taken as a character and not as a wildcard.
    const struct {
        std::optional<std::string> text;
        std::vector<std::string> amounts;
    } keystrokes[] = {
        {"f", {"1", "2"}},    {"fu", {"1", "2"}},   {"FUEL", {"1", "2"}}, {"fuel c", {"2"}},
        {"fuel cx", {}},      {"  park ", {"3"}},   {"a", {"3", "2"}}, {"%", {}},
    };
    // The same list takes all the inputs in turn. "  park " finds a row right after an input that
    // found none, so each search starts from all of the vehicle's expenses and not from the rows
    // on show.
    for (const auto& keystroke : keystrokes) {
        Await(list->SearchAsync(keystroke.text));
        EXPECT_EQ(Amounts(list->Expenses()), keystroke.amounts) << keystroke.text.value_or("(none)");
        // The car has expenses in 2026 and 2024, so the options are {2026, 2024, -1} and index 2
        // is the entry for all years.
        EXPECT_EQ(list->SelectedYearIndex(), 2) << "a search looks at every year";
        EXPECT_EQ(list->IsEmpty(), keystroke.amounts.empty());
    }
    EXPECT_EQ(list->EmptyText(), AppResources::EmptyListText());
    EXPECT_EQ(list->TotalText(), "$0.00");

    // Text of nothing but spaces counts as no search, so the year decides again: 2026 keeps 3 and
    // 1, and 2 from 2024 drops out.
    list->SetSelectedYearIndex(0);
    Await(list->SearchAsync(std::string("   ")));
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"3", "1"})) << "blank text: the chosen year";
}

TEST_F(ExpenseViewModelsTest, ADeleteAsksFirstAndTakesTheRowOutOfTheListTheTotalAndTheCloud) {
    const Guid car = AddVehicle("Car", true);
    const Guid first = AddExpense(car, "10", DateTime(2026, 3, 1), 0);
    AddExpense(car, "5.50", DateTime(2026, 2, 1), 0);
    const auto list = OpenList();
    const auto row = list->Expenses()[0];
    ASSERT_EQ(row->Id(), first);

    // The command starts the delete and returns no task. After Settle it waits at the question,
    // with nothing deleted yet.
    list->DeleteCommand()->Execute(platform::forms::Value(row));
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::ExpenseDeleteQuestion()), std::string::npos);
    driver.Press(AppResources::CancelButtonText());
    Settle();
    EXPECT_EQ(list->Expenses().Count(), 2u) << "refused: the row stays";
    EXPECT_NE(Stored(first), nullptr);

    list->DeleteCommand()->Execute(platform::forms::Value(row));
    Settle();
    driver.Press(AppResources::ConfirmButtonText());
    Settle();
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"5.50"}));
    EXPECT_EQ(Stored(first), nullptr);
    // One delete for two questions: the refused one sent nothing to the cloud.
    ASSERT_EQ(cloud.expense->deletes.size(), 1u);
    EXPECT_EQ(std::get<0>(cloud.expense->deletes[0]), first);
    EXPECT_EQ(list->TotalText(), "$5.50") << "the total follows the rows";
    EXPECT_FALSE(list->IsBusy());

    // Called directly, the delete asks nothing; it finishes here without a button being pressed.
    // The question belongs to the command.
    Await(list->DeleteExpenseAsync(list->Expenses()[0]));
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_FALSE(list->HasExpenses());
    EXPECT_EQ(list->EmptyText(), AppResources::EmptyListText());
    EXPECT_EQ(list->TotalText(), "$0.00");
}

TEST_F(ExpenseViewModelsTest, FailingReadsAndDeletesLeaveTheListAsItWasAndSaySo) {
    const Guid car = AddVehicle("Car", true);
    AddExpense(car, "10", DateTime(2026, 3, 1), 0);
    const auto list = OpenList();
    const auto row = list->Expenses()[0];

    expenses->failWrites = true;
    // The task is kept and not awaited, because it stays open until the failure alert is answered.
    // Await would ask for the result too early.
    auto deleting = list->DeleteExpenseAsync(row);
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::OperationFailedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_TRUE(deleting.IsCompleted());
    EXPECT_EQ(list->Expenses().Count(), 1u);
    // The row and the total change only once the delete has succeeded, so both still show the
    // 10.00 that remains in the database.
    EXPECT_EQ(list->TotalText(), "$10.00");
    EXPECT_FALSE(list->IsBusy());

    // A failed load, unlike a failed delete, empties the list. It then shows its own text instead
    // of the usual one for an empty list, so the owner can tell a failure from having no expenses.
    expenses->failReads = true;
    Await(list->LoadExpensesAsync());
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_FALSE(list->HasExpenses());
    EXPECT_EQ(list->Expenses().Count(), 0u);
    EXPECT_EQ(list->EmptyText(), AppResources::RecordListLoadFailedText());
    EXPECT_FALSE(list->IsBusy());
}

TEST_F(ExpenseViewModelsTest, WithoutAnyVehicleTheListOffersTheCurrentYearAndNoChooser) {
    const auto list = OpenList();
    EXPECT_EQ(list->SelectedVehicle(), nullptr);
    EXPECT_EQ(YearValues(list->YearOptions()), (std::vector<int>{2026, -1}));
    EXPECT_EQ(list->YearOptions()[0]->Text, "2026");
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->TotalText(), "$0.00");
    // The vehicle area is not left empty: it gets one placeholder row, which has -1 in Number2 and
    // the text for no vehicle as its name.
    ASSERT_EQ(list->VehicleRows().Count(), 1u);
    EXPECT_EQ(list->VehicleRows()[0]->Number2(), -1);
    EXPECT_EQ(list->VehicleRows()[0]->Name(), AppResources::NoVehicleText());
    // With nothing to choose from, the call ends before the page maker runs, so no host is
    // recorded and nothing is shown modally.
    Await(list->ChooseVehicleAsync());
    EXPECT_EQ(chooserHost, nullptr);
    EXPECT_TRUE(app->ModalStack().empty());
}

TEST_F(ExpenseViewModelsTest, LinkedRowsAreEditedWhereTheyWereWrittenAndTheOthersOpenTheForm) {
    const Guid car = AddVehicle("Car", true);
    // The dates run backwards from 4 to 1 March. Since the list shows the newest first, the rows
    // keep this order and indexes 0 to 3 stand for kinds 8, 7, 2 and the unlinked expense.
    AddExpense(car, "1", DateTime(2026, 3, 4), 8, std::nullopt, true);
    AddExpense(car, "2", DateTime(2026, 3, 3), 7, std::nullopt, true);
    AddExpense(car, "3", DateTime(2026, 3, 2), 2, std::nullopt, true);
    AddExpense(car, "4", DateTime(2026, 3, 1), 2);
    const auto list = OpenList();
    ASSERT_EQ(list->Expenses().Count(), 4u);
    EXPECT_FALSE(list->Expenses()[0]->ExtraObject1().IsNull()) << "linked rows carry the image";
    EXPECT_TRUE(list->Expenses()[3]->ExtraObject1().IsNull());

    // One entry per linked row: kinds 8 and 7 have a notice of their own, and the empty string
    // says that kind 2 gets neither.
    const std::string notices[] = {AppResources::LinkedMaintenanceExpenseText(), AppResources::LinkedKind7ExpenseText(),
                                   ""};
    for (std::size_t i = 0; i < 3; ++i) {
        list->EditCommand()->Execute(platform::forms::Value(list->Expenses()[i]));
        Settle();
        const auto alert = driver.Alerts().DescribePending();
        EXPECT_NE(alert.find(AppResources::ExpenseLockedTitleText()), std::string::npos) << alert;
        // Checks both that the row's own notice is there and that the other one is not. For the
        // third row the comparison is false for both texts, so neither may appear next to the
        // common title.
        for (const auto& notice : notices) {
            if (notice.empty()) continue;
            EXPECT_EQ(alert.find(notice) != std::string::npos, notice == notices[i]) << alert;
        }
        driver.Press(AppResources::OkButtonText());
        Settle();
    }
    EXPECT_TRUE(editedRows.empty());
    list->EditCommand()->Execute(platform::forms::Value(list->Expenses()[3]));
    Settle();
    ASSERT_EQ(editedRows.size(), 1u);
    EXPECT_EQ(editedRows[0], list->Expenses()[3]) << "the form edits the row's own model";
    EXPECT_EQ(Navigation().NavigationStack().size(), 2u) << "pushed, not modal";
}

TEST_F(ExpenseViewModelsTest, TheFormRefusesMissingInputNextToItsFieldsAndStoresANewExpense) {
    const Guid car = AddVehicle("Car", true);
    AddVehicle("Van");
    auto editor = OpenForm(false, nullptr);
    EXPECT_EQ(editor->EditorTitle(), AppResources::ExpenseAddTitleText());
    EXPECT_TRUE(editor->IsLoaded());
    ASSERT_EQ(editor->Kinds().Count(), 9u);
    // The order in which the kinds are offered is not that of their numbers. Later steps pick by
    // position: index 2 is kind 2 and index 4 is kind 11.
    std::vector<int> kinds;
    for (const auto& kind : editor->Kinds()) kinds.push_back(kind->Kind());
    EXPECT_EQ(kinds, (std::vector<int>{0, 9, 2, 3, 11, 8, 7, 1, 12}));
    EXPECT_EQ(editor->SelectedVehicle()->Id(), car);
    Await(editor->LoadAsync());
    EXPECT_EQ(editor->Kinds().Count(), 9u) << "shown again: nothing doubles";
    EXPECT_EQ(editor->Vehicles().Count(), 2u);

    // Four faults at once: the new form has no amount and no kind, the vehicle is taken away here,
    // and the date is set to 00:05 on the day after the fixed today.
    editor->SetSelectedVehicle(nullptr);
    editor->Model()->SetDate(DateTime(2026, 6, 16, 0, 5, 0));
    editor->SaveCommand()->Execute({});
    Settle();
    EXPECT_EQ(editor->AmountMessage(), AppResources::AmountRequiredText());
    EXPECT_EQ(editor->VehicleMessage(), AppResources::VehicleRequiredText());
    EXPECT_EQ(editor->KindMessage(), AppResources::KindRequiredText());
    EXPECT_EQ(editor->DateMessage(), AppResources::DateAfterTodayText());
    const auto alert = driver.Alerts().DescribePending();
    // The alert joins the same messages that stand next to the fields, one to a line, in the order
    // amount, vehicle, kind, date.
    EXPECT_NE(alert.find(AppResources::AmountRequiredText() + "\n" + AppResources::VehicleRequiredText() + "\n" +
                         AppResources::KindRequiredText() + "\n" + AppResources::DateAfterTodayText()),
              std::string::npos)
        << alert;
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_TRUE(Await(expenses->GetAllAsync(false)).empty());
    EXPECT_EQ(Navigation().NavigationStack().size(), 2u) << "the form stays open";

    // The culture changes while the form is open, and the amount is read by the new one:
    // "1.234,56" has a group point and a decimal comma and becomes 1234.56.
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    editor->SetAmountText("1.234,56");
    editor->SetSelectedKind(editor->Kinds()[4]);
    editor->SetSelectedVehicle(editor->Vehicles()[1]);
    // This is later than the clock's 10:00 but on the same day, so it passes: the rule compares
    // days and not times. The time itself is stored unchanged.
    editor->Model()->SetDate(DateTime(2026, 6, 15, 23, 59, 0)); // today, late
    editor->SetDescription(std::string("  airport  "));
    // Checking returns the joined messages, or an empty string when the input is complete, and it
    // also refreshes the message next to each field.
    EXPECT_EQ(editor->CheckInput(), "");
    EXPECT_EQ(editor->DateMessage(), "") << "a message goes once its field is right";
    editor->SaveCommand()->Execute({});
    Settle();
    const auto stored = Await(expenses->GetAllAsync(false));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Amount, Decimal::Parse("1234.56"));
    EXPECT_EQ(stored[0]->Kind, 11);
    EXPECT_EQ(stored[0]->VehicleId, editor->Vehicles()[1]->Id());
    EXPECT_EQ(stored[0]->Description, "airport");
    EXPECT_EQ(stored[0]->Date, DateTime(2026, 6, 15, 23, 59, 0));
    EXPECT_FALSE(stored[0]->Flag1);
    EXPECT_EQ(cloud.expense->ModelsOf("upload").size(), 1u) << "the add reaches the cloud";
    EXPECT_EQ(services.sound->played, 2) << "an add plays the save sound twice";
    // An add clears its model once the record is stored, while the failed write further down keeps
    // it.
    EXPECT_EQ(editor->Model()->Amount(), Decimal::Zero());
    EXPECT_EQ(Navigation().NavigationStack().size(), 1u) << "stored: the form closes";
}

TEST_F(ExpenseViewModelsTest, AmountTextThatIsNoAmountIsRefusedNeverRounded) {
    AddVehicle("Car", true);
    auto editor = OpenForm(false, nullptr);
    editor->SetSelectedKind(editor->Kinds()[0]);
    // Each case gives the culture, the typed text, the expected message and the resulting amount;
    // nullptr means the text was refused and the model keeps its amount. Under de-DE "1.234" is a
    // proper group and means 1234, whereas in "12.50" the point cannot separate thousands and is
    // read as the decimal point.
    const struct {
        const char* culture;
        const char* text;
        std::string message;
        const char* amount;
    } cases[] = {
        {"en-US", "12.5", "", "12.5"},
        {"en-US", "$1,234.56", "", "1234.56"},
        {"de-DE", "12,5 €", "", "12.5"},
        {"en-US", "twelve", AppResources::AmountInvalidText(), nullptr},
        // Another culture's form is refused with the form this one expects.
        {"de-DE", "1,234.56", "Write the amount like 1.234,56.", nullptr},
        {"en-US", "12,50", "Write the amount like 1,234.56.", nullptr},
        // A keypad's point is the decimal point where nothing else is meant.
        {"de-DE", "12.50", "", "12.50"},
        {"de-DE", "1.234", "", "1234"},
        // More decimals than the currency shows are never kept unseen.
        {"de-DE", "0,001", "Amounts have at most 2 decimals.", nullptr},
        {"en-US", "79228162514264337593543950336", AppResources::AmountTooLargeText(), nullptr},
        {"en-US", "0.12345678901234567890123456789", AppResources::AmountTooLargeText(), nullptr},
        {"en-US", "-5", AppResources::AmountRequiredText(), "-5"},
        {"en-US", "", AppResources::AmountRequiredText(), "0"},
    };
    for (const auto& c : cases) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(c.culture));
        // The amount is set back to one before each text. A refused text must leave that one in
        // place, which could not be told from an empty text's zero if the model started at zero.
        editor->Model()->SetAmount(Decimal::One());
        editor->SetAmountText(c.text);
        EXPECT_EQ(editor->AmountText(), c.text);
        const Decimal expected = c.amount ? Decimal::Parse(c.amount) : Decimal::One(); // refused: the amount stays
        EXPECT_EQ(editor->Model()->Amount(), expected) << c.text;
        // Reading and checking are separate steps: "-5" is a readable number and reaches the
        // model, and only the check refuses it, with the same message as for a missing amount.
        const auto missing = editor->CheckInput();
        EXPECT_EQ(missing, c.message) << c.text;
        EXPECT_EQ(editor->AmountMessage(), c.message) << c.text;
    }
    // The last case left an amount of 0, yet the alert speaks of invalid text: what was typed is
    // judged before the value in the model.
    editor->SetAmountText("twelve");
    editor->SaveCommand()->Execute({});
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::AmountInvalidText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_TRUE(Await(expenses->GetAllAsync(false)).empty());
}

TEST_F(ExpenseViewModelsTest, EditingKeepsTheKeyVehicleAndFlagAndWritesTheChange) {
    AddVehicle("Car", true);
    const Guid van = AddVehicle("Van");
    const Guid id = AddExpense(van, "30", DateTime(2026, 2, 2), 9, std::string("winter"));
    const auto list = OpenList();
    // The last option covers all years. It is chosen before the vehicle changes, so the van's
    // expense is on show whatever its year.
    list->SetSelectedYearIndex(static_cast<int>(list->YearOptions().Count()) - 1);
    Await(list->SelectVehicleAsync(list->Vehicles()[1]));
    ASSERT_EQ(list->Expenses().Count(), 1u);
    const auto row = list->Expenses()[0];
    // Set on the row's model and not in the database, so the stored flag can become true only if
    // the save carries it over from the model.
    row->SetRecordFlag(true);

    auto editor = OpenForm(true, row);
    EXPECT_EQ(editor->EditorTitle(), AppResources::ExpenseEditTitleText());
    EXPECT_EQ(editor->Model(), row);
    EXPECT_EQ(editor->Description(), "winter");
    EXPECT_EQ(editor->SelectedVehicle()->Id(), van) << "the record's vehicle, not the first";
    ASSERT_NE(editor->SelectedKind(), nullptr);
    EXPECT_EQ(editor->SelectedKind()->Kind(), 9);
    EXPECT_EQ(editor->AmountText(), "30");

    // This ends in an alert and not in a chooser, so the task is held until the button has been
    // pressed.
    auto choosing = editor->ChooseVehicleAsync();
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::VehicleLockedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_TRUE(choosing.IsCompleted());
    EXPECT_EQ(chooserHost, nullptr) << "a stored expense keeps its vehicle";

    editor->SetAmountText("31.40");
    // Position 2 in the order of kinds is kind 2, so the stored kind moves from 9 to 2.
    editor->SetSelectedKind(editor->Kinds()[2]);
    editor->SaveCommand()->Execute({});
    Settle();
    const auto stored = Stored(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Amount, Decimal::Parse("31.40"));
    EXPECT_EQ(stored->Kind, 2);
    EXPECT_EQ(stored->VehicleId, van);
    EXPECT_EQ(stored->Description, "winter");
    EXPECT_TRUE(stored->RecordFlag);
    EXPECT_EQ(cloud.expense->ModelsOf("upload").size(), 2u) << "the add and the change";
    EXPECT_EQ(services.sound->played, 1) << "a change plays the save sound once";
    EXPECT_EQ(Navigation().NavigationStack().size(), 1u);
}

TEST_F(ExpenseViewModelsTest, AFailedWriteKeepsTheFormOpenAndSaysSo) {
    AddVehicle("Car", true);
    auto editor = OpenForm(false, nullptr);
    editor->SetAmountText("5");
    editor->SetSelectedKind(editor->Kinds()[0]);
    expenses->failWrites = true;
    editor->SaveCommand()->Execute({});
    Settle();
    EXPECT_EQ(editor->ErrorMessage(), AppResources::SaveFailedText());
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::SaveFailedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    Settle();
    // The size of 2 counts the root page and the form, which has not been popped.
    EXPECT_EQ(Navigation().NavigationStack().size(), 2u);
    EXPECT_EQ(editor->Model()->Amount(), Decimal(5)) << "the input is kept for another try";
    EXPECT_FALSE(editor->IsBusy());

    expenses->failWrites = false;
    // The same form is saved again without new input. Success clears the earlier error message,
    // and the single record shows that the failed attempt stored nothing.
    Await(editor->SaveAsync());
    EXPECT_EQ(editor->ErrorMessage(), std::nullopt);
    EXPECT_EQ(Await(expenses->GetAllAsync(false)).size(), 1u);
}

TEST_F(ExpenseViewModelsTest, TheShortEditorWritesItsKindAndAlwaysOffersTheFirstVehicle) {
    const Guid car = AddVehicle("Car", true);
    const Guid van = AddVehicle("Van");
    auto added = std::make_shared<ExpenseEditViewModelB>(Navigation(), vehicles, expenses, false, nullptr);
    EXPECT_FALSE(added->IsReady());
    Await(added->LoadAsync());
    // The van is chosen on purpose before loading again, so that the check below can tell a fresh
    // pick of the first vehicle from a kept choice.
    added->SetSelectedVehicle(added->Vehicles()[1]);
    Await(added->LoadAsync());
    EXPECT_TRUE(added->IsReady());
    EXPECT_EQ(added->Vehicles().Count(), 2u);
    EXPECT_EQ(added->SelectedVehicle()->Id(), car) << "each load picks the first vehicle again";

    // Only amount and date can be wrong here: a vehicle is selected by the load, and the kind is
    // not asked for because this editor writes kind 7 itself.
    added->Model()->SetAmount(Decimal(0));
    added->Model()->SetDate(DateTime(2026, 6, 16));
    EXPECT_EQ(added->CheckInput(), AppResources::AmountRequiredText() + "\n" + AppResources::DateAfterTodayText());
    added->Model()->SetAmount(Decimal::Parse("7.90"));
    added->Model()->SetDate(DateTime(2026, 6, 14, 9, 0, 0));
    EXPECT_EQ(added->CheckInput(), "");
    EXPECT_TRUE(Await(added->SaveExpenseAsync()));
    EXPECT_EQ(services.sound->played, 2);
    auto stored = Await(expenses->GetAllAsync(false));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Kind, 7);
    EXPECT_TRUE(stored[0]->Flag1);
    EXPECT_FALSE(stored[0]->RecordFlag);
    EXPECT_EQ(stored[0]->Description, std::nullopt);
    EXPECT_EQ(stored[0]->Amount, Decimal::Parse("7.90"));
    EXPECT_EQ(added->Model()->Amount(), Decimal::Zero());
    EXPECT_EQ(added->Model()->Description(), std::nullopt);

    auto row = std::make_shared<ExpenseModel>();
    row->SetId(stored[0]->Id);
    row->SetAmount(Decimal(8));
    row->SetDate(DateTime(2026, 6, 14));
    row->SetRecordFlag(true);
    auto edited = std::make_shared<ExpenseEditViewModelB>(Navigation(), vehicles, expenses, true, row);
    Await(edited->LoadAsync());
    // Chosen after the load, since loading picks the first vehicle again and would undo it. Unlike
    // the full form, this editor lets a stored expense move to another vehicle.
    edited->SetSelectedVehicle(edited->Vehicles()[1]);
    EXPECT_TRUE(Await(edited->SaveExpenseAsync()));
    const auto changed = Stored(stored[0]->Id);
    EXPECT_EQ(changed->Kind, 7);
    EXPECT_FALSE(changed->Flag1);
    EXPECT_TRUE(changed->RecordFlag);
    EXPECT_EQ(changed->VehicleId, van);
    // Two plays for the add and one for the change make three.
    EXPECT_EQ(services.sound->played, 3);
    EXPECT_EQ(cloud.expense->ModelsOf("upload").size(), 2u);

    expenses->failWrites = true;
    // A failed write comes back as false with the message set, and nothing is thrown. The call
    // also finishes without a button press, so it does not wait for an alert.
    EXPECT_FALSE(Await(edited->SaveExpenseAsync()));
    EXPECT_EQ(edited->ErrorMessage(), AppResources::SaveFailedText());
}

TEST_F(ExpenseViewModelsTest, TheShortListShowsOnlyItsKindByYearAndKeepsItsTotal) {
    const Guid car = AddVehicle("Car", true);
    // The evening time is there to be dropped: the row's date must come out as midnight of the
    // same day.
    AddExpense(car, "7", DateTime(2026, 4, 3, 18, 45, 0), 7, std::nullopt, true);
    AddExpense(car, "8", DateTime(2025, 4, 3), 7, std::nullopt, true);
    // The same vehicle and the same day but kind 0, so only the kind can keep it out of the rows
    // and the total.
    AddExpense(car, "100", DateTime(2026, 4, 3), 0);
    auto list = std::make_shared<ExpenseListViewModelB>(vehicles, expenses, Navigation(), Pages());
    list->SetIsBusy(true);
    Await(list->InitializeAsync());
    list->BuildVehicleRow();
    EXPECT_FALSE(list->IsBusy());
    EXPECT_EQ(YearValues(list->YearOptions()), (std::vector<int>{2026, 2025, -1}));
    EXPECT_EQ(list->SelectedYearIndex(), 0);
    ASSERT_EQ(list->Expenses().Count(), 1u);
    const auto row = list->Expenses()[0];
    EXPECT_EQ(row->Date(), DateTime(2026, 4, 3)) << "the day without its time";
    EXPECT_EQ(row->ExtraText1(), "4/3/2026");
    EXPECT_EQ(row->ExtraText2(), "$7.00");
    EXPECT_EQ(list->TotalText(), "$7.00");
    EXPECT_EQ(list->VehicleRows()[0]->Name(), "Car");

    list->VehicleCommand()->Execute({});
    Settle();
    EXPECT_EQ(chooserHost, list);

    // As in the full list, calling the delete directly asks nothing, and the row leaves both the
    // list and the total: 7.00 becomes 0.00.
    Await(list->DeleteExpenseAsync(row));
    EXPECT_EQ(list->Expenses().Count(), 0u);
    EXPECT_EQ(list->TotalText(), "$0.00");
    EXPECT_FALSE(list->IsEmpty()) << "a delete leaves the empty state to the next load";
    EXPECT_EQ(cloud.expense->deletes.size(), 1u);

    // All years are loaded now, and the deleted 7 does not return; only the 8 from 2025 is left.
    list->SetSelectedYearIndex(2);
    Await(list->LoadExpensesAsync());
    EXPECT_EQ(Amounts(list->Expenses()), (std::vector<std::string>{"8"}));
}

TEST_F(ExpenseViewModelsTest, TheShortListWithoutVehiclesIsEmptyAndOpensNoChooser) {
    auto list = std::make_shared<ExpenseListViewModelB>(vehicles, expenses, Navigation(), Pages());
    Await(list->InitializeAsync());
    list->BuildVehicleRow();
    EXPECT_EQ(list->SelectedVehicle(), nullptr);
    // With no expenses to take years from, the current year comes from the fixed clock, followed
    // by the entry for all years.
    EXPECT_EQ(YearValues(list->YearOptions()), (std::vector<int>{2026, -1}));
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->EmptyText(), AppResources::EmptyListText());
    EXPECT_EQ(list->TotalText(), "$0.00");
    EXPECT_EQ(list->VehicleRows()[0]->Number2(), -1);
    // Without a vehicle the call returns before a page is made, so the host stays null just as in
    // the full list.
    Await(list->ChooseVehicleAsync());
    EXPECT_EQ(chooserHost, nullptr);
}

} // namespace
} // namespace kelo
