// The expense pages driven as a person would, over a real database: the
// menus open them, the full list follows its form, the short list its
// editor, amounts that are no amounts are refused with nothing stored, and
// deletes ask first.

#include "platform/async/Dispatcher.h"
#include "platform/async/FireAndForget.h"
#include "platform/core/CultureInfo.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "platform/forms/SegmentedControl.h"
#include "shared/app/AppPages.h"
#include "shared/app/AppResources.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/ExpenseEditPage.h"
#include "shared/pages/ExpenseFormPage.h"
#include "shared/pages/ExpenseGroupListPage.h"
#include "shared/pages/ExpenseListPage.h"
#include "shared/ui/ControlVariants.h"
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

using namespace platform::forms;

// Pushes expense pages onto the navigation stack, drives them by the texts and control names a
// person would meet, and checks the page on top, the view model's list and the stored records. The
// fixture stores one vehicle before each test, so the forms opened later have one to choose.
// Actions may start asynchronous work, so Settle runs the main dispatcher until nothing is queued
// before such results are read. Each long test builds on its own earlier steps: the expense added
// first is the one later edited and deleted.
class ExpensePagesTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // The tests compare literal English texts, such as the hint for a refused amount, so the
        // resources must not follow the machine's language.
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Name = "Family car";
        (void)vehicles.AddAsync(vehicle);
        // The add above is only started. It has to finish here, before a test opens a page that
        // shows vehicles.
        Settle();
    }
    void TearDown() override {
        // An empty optional takes back the culture chosen in SetUp, which would otherwise carry
        // over to later tests in the same process.
        AppResources::SetCulture(std::nullopt);
        ViewModelTest::TearDown();
    }

    static void Settle() { platform::async::Dispatcher::Main().RunUntilIdle(); }

    // Leaves the new page at rest: first the queued work runs, then the animations are brought to
    // their end. The returned pointer lets a test reach the view model and later check that this
    // very page is on top again.
    template <class TPage>
    std::shared_ptr<TPage> Push() {
        auto page = std::make_shared<TPage>();
        (void)Navigation().PushAsync(page);
        Settle();
        driver.FinishAnimations();
        return page;
    }

    // The open alert, as one line.
    std::string AlertText() { return driver.Alerts().DescribePending(); }
    // Answers the delete question with its accepting button.
    void ConfirmDelete() {
        // A failed ASSERT leaves only this helper, not the test that called it. It is needed
        // because the lines below read and press the pending alert.
        ASSERT_TRUE(driver.Alerts().HasPending());
        EXPECT_NE(AlertText().find(AppResources::ExpenseDeleteQuestion()), std::string::npos) << AlertText();
        // Relies on the accepting button being the first one of the alert. With another order this
        // would press a different answer.
        driver.Press(driver.Alerts().PendingButtons().front());
        Settle();
    }

    testsupport::FakeServices services;
    VehicleFacade vehicles;
};

TEST_F(ExpensePagesTest, TheMenusTheTabAndTheShortcutsOpenTheExpensePages) {
    PageRegistry registry;
    RegisterAppPages(registry);
    // The cast gives null for a page of another type, so a menu number that leads to the wrong
    // page fails here.
    EXPECT_TRUE(std::dynamic_pointer_cast<ExpenseListPage>(registry.Create(PageMenu::Tab, 2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ExpenseGroupListPage>(registry.Create(PageMenu::Main, 3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ExpenseFormPage>(registry.Create(PageMenu::Shortcut, 1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ExpenseEditPage>(registry.Create(PageMenu::Shortcut, 2)));
}

TEST_F(ExpensePagesTest, AnExpenseIsAddedInTheFormEditedByATapAndDeletedAfterConfirming) {
    auto list = Push<ExpenseGroupListPage>();
    EXPECT_TRUE(driver.IsShown("Family car")) << driver.Dump();
    // The year choice: this year, then all years.
    const auto years = driver.Find<SegmentedControl>("SummarySegmentControl").Items();
    // Asserted rather than expected, because the next line reads index 1.
    ASSERT_EQ(years.size(), 2U);
    EXPECT_EQ(years[1].ToText(), AppResources::AllYearsText());

    driver.Tap("+");
    // The form is already on top within the tap. The vehicle it shows is checked only after
    // Settle.
    ASSERT_NE(dynamic_cast<ExpenseFormPage*>(&driver.CurrentPage()), nullptr);
    Settle();
    EXPECT_TRUE(driver.IsShown("Family car")) << "the first vehicle is chosen";
    // Nothing typed: the alert lists the amount and the kind.
    driver.Tap("SaveButton");
    ASSERT_TRUE(driver.Alerts().HasPending());
    // Both messages must stand in one alert, on two lines, with the amount before the kind.
    EXPECT_NE(AlertText().find(AppResources::AmountRequiredText() + "\n" + AppResources::KindRequiredText()),
              std::string::npos)
        << AlertText();
    driver.Press(AppResources::OkButtonText());

    // Text that is no amount is refused under the field with the form it
    // should have, and nothing is stored.
    const std::string refused = "Write the amount like 1,234.56.";
    // With the kind chosen, the amount is the only thing left to stop the save.
    driver.Select("KindPicker", "Fuel");
    driver.EnterText("AmountEntry", "12,x");
    // The refusal shows as soon as the text is entered, before any save.
    EXPECT_TRUE(driver.IsShown(refused));
    driver.Tap("SaveButton");
    ASSERT_TRUE(driver.Alerts().HasPending());
    driver.Press(AppResources::OkButtonText());
    ASSERT_NE(dynamic_cast<ExpenseFormPage*>(&driver.CurrentPage()), nullptr);

    driver.EnterText("AmountEntry", "1,234.50");
    EXPECT_FALSE(driver.IsShown(refused));
    driver.Tap("SaveButton");
    Settle();
    // Comparing addresses proves that the same list page is back on top, not a new one of the same
    // type.
    ASSERT_EQ(&driver.CurrentPage(), list.get()) << "the form closes once the expense is stored";
    ASSERT_EQ(list->ViewModel()->Expenses().Count(), 1U);
    EXPECT_TRUE(driver.IsShown("Fuel"));
    // The typed comma only groups thousands, so 1,234.50 becomes 1234.50. The final zero is kept,
    // and the later 99 stays 99 without added decimals.
    EXPECT_EQ(list->ViewModel()->Expenses()[0]->Amount().ToString(), "1234.50");

    // A tap on the row activates it with the row's expense, which the head
    // opens in the form (here the test stands in for it); the change reaches the list.
    std::vector<std::shared_ptr<ExpenseModel>> activated;
    // The handler starts the edit without waiting for it. The Settle after the tap lets the form
    // open.
    list->ExpensesList()->ItemActivated.Add([&](platform::forms::Element& row) {
        activated.push_back(row.BindingContext().As<std::shared_ptr<ExpenseModel>>());
        platform::async::FireAndForget(list->ViewModel()->EditExpenseAsync(activated.back()), "opening an expense");
    });
    driver.Tap("Fuel");
    ASSERT_EQ(activated.size(), 1U);
    // Compares pointers: the row must carry the list's own expense object, not a copy with equal
    // values.
    EXPECT_EQ(activated[0], list->ViewModel()->Expenses()[0]);
    Settle();
    ASSERT_NE(dynamic_cast<ExpenseFormPage*>(&driver.CurrentPage()), nullptr);
    // Adding and editing share one page type, so the title is what tells them apart here.
    EXPECT_TRUE(driver.IsShown(AppResources::ExpenseEditTitleText()));
    driver.EnterText("AmountEntry", "99");
    driver.Tap("SaveButton");
    Settle();
    ASSERT_EQ(&driver.CurrentPage(), list.get());
    // Still one expense: the save changed the stored one and added no second.
    ASSERT_EQ(list->ViewModel()->Expenses().Count(), 1U);
    EXPECT_EQ(list->ViewModel()->Expenses()[0]->Amount().ToString(), "99");

    // The delete asks first; cancelling keeps the row.
    driver.ChooseContextAction("Fuel", AppResources::DeleteText());
    driver.Press(AppResources::CancelButtonText());
    EXPECT_TRUE(driver.IsShown("Fuel"));
    driver.ChooseContextAction("Fuel", AppResources::DeleteText());
    ConfirmDelete();
    EXPECT_FALSE(driver.IsShown("Fuel"));
    EXPECT_EQ(list->ViewModel()->Expenses().Count(), 0U);
}

TEST_F(ExpensePagesTest, TheShortEditorRefusesTextThatIsNoAmountAndTheListFollowsIt) {
    auto list = Push<ExpenseListPage>();
    EXPECT_TRUE(driver.IsShown(AppResources::ExpenseKindText07()));

    driver.Tap("+");
    Settle();
    ASSERT_NE(dynamic_cast<ExpenseEditPage*>(&driver.CurrentPage()), nullptr);
    EXPECT_TRUE(driver.IsShown(AppResources::Kind7AddTitleText()));
    driver.EnterText("AmountEntry", "seven");
    EXPECT_TRUE(driver.IsShown(AppResources::AmountInvalidText()));
    driver.Tap("SaveButton");
    ASSERT_TRUE(driver.Alerts().HasPending());
    EXPECT_NE(AlertText().find(AppResources::AmountInvalidText()), std::string::npos) << AlertText();
    driver.Press(AppResources::OkButtonText());
    ASSERT_NE(dynamic_cast<ExpenseEditPage*>(&driver.CurrentPage()), nullptr);
    // Reads the stored expenses through a separate facade, so the check does not depend on what
    // the list page shows.
    ExpenseFacade expenses;
    auto stored = expenses.GetAllAsync(false);
    Settle();
    EXPECT_TRUE(stored.Result().empty()) << "nothing is stored";

    driver.EnterText("AmountEntry", "7.50");
    driver.Tap("SaveButton");
    Settle();
    ASSERT_EQ(&driver.CurrentPage(), list.get());
    ASSERT_EQ(list->ViewModel()->Expenses().Count(), 1U);
    EXPECT_EQ(list->ViewModel()->Expenses()[0]->Amount().ToString(), "7.50");

    // Rows are found by a text they show, so it is taken from the model. It still fits the delete
    // below, because the editor is left without a save in between.
    const std::string row = list->ViewModel()->Expenses()[0]->ExtraText1().value_or("");
    driver.Tap(row);
    Settle();
    ASSERT_NE(dynamic_cast<ExpenseEditPage*>(&driver.CurrentPage()), nullptr);
    EXPECT_TRUE(driver.IsShown(AppResources::Kind7EditTitleText()));
    // The input drops the final zero, while the model above still gives 7.50.
    EXPECT_EQ(driver.Find<Entry>("AmountEntry").Text(), "7.5");
    driver.GoBack();
    Settle();

    driver.ChooseContextAction(row, AppResources::DeleteText());
    ConfirmDelete();
    EXPECT_EQ(list->ViewModel()->Expenses().Count(), 0U);
}

} // namespace
} // namespace kelo
