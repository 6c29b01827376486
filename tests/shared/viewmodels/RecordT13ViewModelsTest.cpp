// The contract period form and list: the pickers filled from the stored
// vehicles and providers (and, for an edit, the record's choices), the
// refused saves (a missing choice, an end not after the start, a pair
// linked already), the writes through the facade with their uploads, and the
// list's rows with the linked names.

#include "platform/forms/Controls.h"
#include "shared/ui/DateFormatHelper.h"
#include "shared/viewmodels/RecordT13EditViewModel.h"
#include "shared/viewmodels/RecordT13ListViewModel.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using platform::core::DateTime;
using platform::forms::Value;

// Runs the form and the list over real facades on the fixture's store, then reads the outcome from
// the stored periods, the pending alert, the modal stack and the cloud journal. Records are stored
// before an editor is built, because its pickers are filled while it initializes. The form lives
// on a sheet, so a modal stack of one means it is still open and an empty stack means the save
// closed it. Tests that compare the whole journal clear it after their setup, so the comparison
// covers just the action under test.
class RecordT13ViewModelsTest : public testsupport::RecordT04T13Test {
protected:
    // Mode 0 adds and mode 1 edits the given row model, which the editor shares with the list.
    // Settling before the return lets callers index the pickers at once.
    std::unique_ptr<RecordT13EditViewModel> Editor(std::uint8_t mode, std::shared_ptr<RecordT13Model> model = nullptr) {
        auto sheet = ShowSheet();
        auto editor = std::make_unique<RecordT13EditViewModel>(
            sheet->Navigation(), std::make_shared<RecordT13Facade>(), std::make_shared<VehicleFacade>(),
            std::make_shared<RecordT04Facade>(), mode, std::move(model));
        editor->Initialize();
        Settle();
        return editor;
    }
    // Returns once the save has settled. A refused save leaves its alert pending, and the test has
    // to press it away before going on.
    void Save(RecordT13EditViewModel& editor) {
        editor.SaveCommand()->Execute({});
        Settle();
    }
    std::shared_ptr<RecordT13ListViewModel> LoadedList() {
        auto list = std::make_shared<RecordT13ListViewModel>(std::make_shared<RecordT13Facade>());
        (void)list->LoadRecordsAsync();
        Settle();
        return list;
    }
    std::string Ok() const { return AppResources::OkButtonText(); }
};

TEST_F(RecordT13ViewModelsTest, AnAddOffersEveryVehicleAndProviderChoosesNoneAndStoresTheChosenPair) {
    StoreVehicle("Van");
    StoreVehicle("Car");
    auto provider = StoreProvider("Allied Lease");
    cloud.journal->clear();

    auto editor = Editor(0);
    EXPECT_TRUE(editor->IsLoaded());
    EXPECT_FALSE(editor->IsBusy());
    EXPECT_EQ(editor->Title(), AppResources::RecordT13AddTitleText());
    ASSERT_EQ(editor->Vehicles().Count(), 2u);
    ASSERT_EQ(editor->RecordT04s().Count(), 1u);
    EXPECT_EQ(editor->RecordT04s()[0]->Name(), "Allied Lease");
    // Nothing is preselected, even though there is just one provider to choose from.
    EXPECT_EQ(editor->SelectedVehicle(), nullptr);
    EXPECT_EQ(editor->SelectedRecordT04(), nullptr);

    // The second vehicle is taken on purpose: a save that fell back to the first entry would store
    // another id.
    editor->SetSelectedVehicle(editor->Vehicles()[1]);
    editor->SetSelectedRecordT04(editor->RecordT04s()[0]);
    editor->Model()->SetDate1(DateTime(2024, 3, 1));
    editor->Model()->SetDate2(DateTime(2024, 3, 2));
    Save(*editor);

    const auto stored = StoredPeriods();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->VehicleId, editor->Vehicles()[1]->Id());
    EXPECT_EQ(stored[0]->RecordT04Id, provider->Id);
    EXPECT_EQ(stored[0]->Date1, DateTime(2024, 3, 1));
    EXPECT_EQ(stored[0]->Date2, DateTime(2024, 3, 2));
    // The form makes the new record's key itself, so the expected entry is built from the stored
    // row. Comparing the whole vector also rules out a second upload.
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"RecordT13 upload " + stored[0]->Id.ToString()});
    EXPECT_TRUE(app->ModalStack().empty());
}

TEST_F(RecordT13ViewModelsTest, RefusedSavesStoreNothingAndShowTheirMessagesByTheFields) {
    StoreVehicle("Van");
    StoreProvider("Allied Lease");
    auto editor = Editor(0);

    Save(*editor);
    // Both missing choices are reported in one alert, the vehicle's message first and the
    // provider's on the next line.
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RuleMessage01() + "\n" + AppResources::RuleMessage18()),
              std::string::npos);
    driver.Press(Ok());
    // The messages by the fields outlive the alert, so they are read after it was pressed away.
    EXPECT_EQ(editor->VehicleMessage(), AppResources::RuleMessage01());
    EXPECT_EQ(editor->RecordT04Message(), AppResources::RuleMessage18());

    editor->SetSelectedVehicle(editor->Vehicles()[0]);
    editor->SetSelectedRecordT04(editor->RecordT04s()[0]);
    struct Case {
        DateTime end;
        bool accepted;
    };
    const DateTime start(2024, 5, 10);
    // With a start of 10 May, an end on 10 May or 9 May is refused and 11 May is accepted. The
    // accepted case has to come last: it stores the period and so would break the empty-store
    // check of a refused one.
    for (const auto& c : {Case{start, false}, Case{DateTime(2024, 5, 9), false}, Case{DateTime(2024, 5, 11), true}}) {
        editor->Model()->SetDate1(start);
        editor->Model()->SetDate2(c.end);
        Save(*editor);
        // The message left by the first refused save must be gone now that a vehicle is chosen.
        EXPECT_EQ(editor->VehicleMessage(), "");
        if (c.accepted) {
            EXPECT_FALSE(driver.Alerts().HasPending());
            EXPECT_EQ(StoredPeriods().size(), 1u);
        } else {
            EXPECT_EQ(editor->DateMessage(), AppResources::RuleMessage07());
            EXPECT_TRUE(driver.Alerts().HasPending());
            // An alert left open here would make the accepted round's check for no pending alert
            // fail.
            driver.Press(Ok());
            EXPECT_TRUE(StoredPeriods().empty());
            EXPECT_EQ(app->ModalStack().size(), 1u);
        }
    }
}

TEST_F(RecordT13ViewModelsTest, ASecondPeriodOfTheSameVehicleAndProviderIsRefusedAndTheFormStaysOpen) {
    auto van = StoreVehicle("Van");
    auto provider = StoreProvider("Allied Lease");
    StorePeriod(*van, *provider);
    auto editor = Editor(0);
    editor->SetSelectedVehicle(editor->Vehicles()[0]);
    editor->SetSelectedRecordT04(editor->RecordT04s()[0]);
    // An end 30 days after the form's own start satisfies the date rule, so the existing link is
    // what refuses this save.
    editor->Model()->SetDate2(editor->Model()->Date1().AddDays(30));
    Save(*editor);
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RecordT13DuplicateText()), std::string::npos);
    driver.Press(Ok());
    // The one period is the one from the setup.
    EXPECT_EQ(StoredPeriods().size(), 1u);
    EXPECT_EQ(app->ModalStack().size(), 1u);
}

TEST_F(RecordT13ViewModelsTest, TheListShowsTheLinkedNamesAndDatesAndAnEditChoosesAndKeepsTheRecordsPair) {
    auto van = StoreVehicle("Van");
    StoreVehicle("Car");
    auto provider = StoreProvider("Allied Lease", "Fleet");
    auto other = StoreProvider("Budget Cover", "Single");
    auto period = StorePeriod(*van, *provider);
    cloud.journal->clear();

    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 1u);
    auto row = list->Records()[0];
    // The row shows the vehicle's name in capitals, while the provider's name stays as stored.
    EXPECT_EQ(row->VehicleText(), "VAN");
    EXPECT_EQ(row->ExtraText3(), "Allied Lease");
    EXPECT_EQ(row->Detail8(), "Fleet");
    // The test passes no dates; 1 January and 31 December 2024 are the ones StorePeriod gives a
    // period.
    EXPECT_EQ(row->ExtraText1(), DateFormatHelper::FormatShownDate(DateTime(2024, 1, 1)));
    EXPECT_EQ(row->ExtraText2(), DateFormatHelper::FormatShownDate(DateTime(2024, 12, 31)));

    auto editor = Editor(1, row);
    EXPECT_EQ(editor->Title(), AppResources::RecordT13EditTitleText());
    ASSERT_TRUE(editor->SelectedVehicle());
    ASSERT_TRUE(editor->SelectedRecordT04());
    EXPECT_EQ(editor->SelectedVehicle()->Id(), van->Id);
    EXPECT_EQ(editor->SelectedRecordT04()->Id(), provider->Id);

    // The other provider is looked up by its id, so the test does not depend on the picker's
    // order.
    for (const auto& choice : editor->RecordT04s())
        if (choice->Id() == other->Id) editor->SetSelectedRecordT04(choice);
    Save(*editor);
    const auto stored = StoredPeriods();
    ASSERT_EQ(stored.size(), 1u);
    // The unchanged key shows that the save updated the period in place; adding a new one would
    // also have raised the count to two.
    EXPECT_EQ(stored[0]->Id, period->Id);
    EXPECT_EQ(stored[0]->RecordT04Id, other->Id);
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"RecordT13 upload " + period->Id.ToString()});
}

TEST_F(RecordT13ViewModelsTest, AnEditWhoseProviderIsGoneChoosesNoneAndIsRefusedUntilOneIsChosen) {
    auto van = StoreVehicle("Van");
    auto provider = StoreProvider("Allied Lease");
    StorePeriod(*van, *provider);
    auto row = LoadedList()->Records()[0];
    // A fresh key matches no stored provider. It is set on the row model alone, so the stored
    // period keeps its link.
    row->SetRecordT04Id(platform::core::Guid::NewGuid());

    auto editor = Editor(1, row);
    EXPECT_TRUE(editor->SelectedVehicle());
    // The one provider on offer is not chosen in place of the lost one.
    EXPECT_EQ(editor->SelectedRecordT04(), nullptr);
    Save(*editor);
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RuleMessage18()), std::string::npos);
    driver.Press(Ok());
    EXPECT_EQ(app->ModalStack().size(), 1u);
}

TEST_F(RecordT13ViewModelsTest, APeriodIsDeletedOnlyWhenTheOwnerConfirms) {
    auto period = StorePeriod(*StoreVehicle("Van"), *StoreProvider("Allied Lease"));
    auto list = LoadedList();
    cloud.journal->clear();
    // Cancel comes first: had it deleted the period, the second round would find no row to delete.
    // The journal's single entry at the end confirms that one delete was sent.
    for (const bool confirm : {false, true}) {
        list->DeleteCommand()->Execute(Value(list->Records()[0]));
        Settle();
        EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RecordT13DeleteConfirmText()), std::string::npos);
        driver.Press(confirm ? AppResources::ConfirmButtonText() : AppResources::CancelButtonText());
    }
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), AppResources::EmptyListText());
    EXPECT_TRUE(StoredPeriods().empty());
    // Deleting the period leaves the provider it linked in the store.
    EXPECT_EQ(StoredProviders().size(), 1u);
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"RecordT13 delete " + period->Id.ToString()});
}

} // namespace
} // namespace kelo
