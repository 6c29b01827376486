// The provider and contract period pages as the owner uses them: the lists
// pushed from the menu, the forms in sheets from the add item and a tapped
// row, the messages by the fields, the row actions, and the lists
// reloading when the owner comes back to them.

#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "shared/app/AppConstants.h"
#include "shared/app/PageRegistry.h"
#include "shared/pages/RecordT04EditPage.h"
#include "shared/pages/RecordT04ListPage.h"
#include "shared/pages/RecordT04T13Pages.h"
#include "shared/pages/RecordT13EditPage.h"
#include "shared/pages/RecordT13ListPage.h"
#include "shared/ui/DateFormatHelper.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using namespace platform::forms;
using platform::core::DateTime;

// Takes the provider and contract period pages through adding, editing, cancelling and deleting.
// OpenFromMenu creates a list by its menu kind and pushes it, and the forms then open from that
// list as modal sheets. The base fixture's Store helpers put records in place before a page opens,
// and its Stored helpers read the database afterwards, so the tests compare what is shown with
// what was saved. A refused save leaves its alert pending, and the tests answer it before they go
// on with the form.
class RecordT04T13PagesTest : public testsupport::RecordT04T13Test {
protected:
    // As the main menu opens a list: by its kind, pushed on the tab's stack.
    std::shared_ptr<Page> OpenFromMenu(int kind) {
        // A registry of its own, filled with this area's pages. It ends with the call, while the
        // page lives on through the returned pointer and the navigation stack.
        PageRegistry registry;
        RegisterRecordT04T13Pages(registry);
        auto page = registry.Create(PageMenu::Main, kind);
        (void)Navigation().PushAsync(page);
        Settle();
        return page;
    }
    std::string Text(std::string_view id) const { return driver.Find<Label>(id).Text(); }
    std::string Ok() const { return AppResources::OkButtonText(); }
};

TEST_F(RecordT04T13PagesTest, TheOwnerAddsAProviderFixesTheFormEditsItAndDeletesIt) {
    auto page = OpenFromMenu(6);
    // Create returns the base Page, so the cast proves that kind 6 is the provider list.
    ASSERT_TRUE(std::dynamic_pointer_cast<RecordT04ListPage>(page));
    // The header passes through ToDisplayText before it is shown, so the expected text takes the
    // same way.
    EXPECT_EQ(Text("TitleLabel"), ToDisplayText(AppResources::RecordT04ListHeaderText()));
    EXPECT_EQ(Text("MessageLabel"), AppResources::EmptyListText());
    EXPECT_FALSE(driver.IsShown("BusyPanel"));

    driver.Tap("AddToolbarItem");
    // The stack's size is asserted before its first entry is read on the next line.
    ASSERT_EQ(app->ModalStack().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<SheetContainerPage>(app->ModalStack()[0]));
    EXPECT_EQ(Text("TitleLabel"), AppResources::RecordT04AddTitleText());
    EXPECT_EQ(driver.Find<Entry>("DetailEntry").Placeholder(), AppResources::DetailFieldText());
    // Four fields are filled and the contact is left out, so the refusal comes from the contact's
    // rule and the name shows no message.
    driver.EnterText("NameEntry", "Allied Lease");
    driver.EnterText("DetailEntry", "Fleet");
    driver.EnterText("SubDetailEntry", "Main Street 1");
    driver.EnterText("InfoTextEditor", "Morning calls only");
    driver.Tap("SaveButton");
    // Searches within the alert's description, because the rule's message is just a part of that
    // text.
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RuleMessage05()), std::string::npos);
    driver.Press(Ok());
    EXPECT_EQ(Text("ContactMessage"), AppResources::RuleMessage05());
    EXPECT_EQ(Text("NameMessage"), "");
    EXPECT_TRUE(StoredProviders().empty());

    // The form is still open with what was typed, so adding the missing contact is enough for the
    // save to pass.
    driver.EnterText("ContactEntry", "+49 30 1234");
    driver.Tap("SaveButton");
    EXPECT_TRUE(app->ModalStack().empty());
    // The row shows the name in capitals, so "Allied Lease" is found as "ALLIED LEASE" here and in
    // the taps below.
    EXPECT_TRUE(driver.IsShown("ALLIED LEASE")) << "the list reloads when the sheet closes";
    EXPECT_TRUE(driver.IsShown(ToDisplayText(AppResources::DetailFieldText())));
    EXPECT_TRUE(driver.IsShown("Main Street 1"));
    EXPECT_EQ(Text("MessageLabel"), "");

    driver.Tap("ALLIED LEASE");
    EXPECT_EQ(Text("TitleLabel"), AppResources::RecordT04EditTitleText());
    EXPECT_EQ(driver.Find<Editor>("InfoTextEditor").Text(), "Morning calls only");
    // Changes the open form and then cancels, which must leave the stored provider as it was.
    driver.EnterText("NameEntry", "Typed but cancelled");
    driver.Tap("CancelToolbarItem");
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_TRUE(driver.IsShown("ALLIED LEASE")) << "the reload shows the stored name again";
    // An empty Value stands for no selection.
    EXPECT_EQ(driver.Find<ListView>("RecordT04List").SelectedItem(), Value()) << "a tapped row does not stay selected";

    driver.ChooseContextAction("ALLIED LEASE", AppResources::OpenContactText());
    // The number is stored as "+49 30 1234"; the link keeps the plus and drops the spaces, giving
    // "tel:+49301234".
    EXPECT_EQ(services.links->opened, std::vector<std::string>{"tel:+49301234"});
    driver.ChooseContextAction("ALLIED LEASE", AppResources::DeleteText());
    driver.Press(AppResources::ConfirmButtonText());
    EXPECT_FALSE(driver.IsShown("ALLIED LEASE"));
    EXPECT_EQ(Text("MessageLabel"), AppResources::EmptyListText());
    EXPECT_TRUE(StoredProviders().empty());
}

TEST_F(RecordT04T13PagesTest, AProviderInUseStaysAfterItsDeleteIsRefused) {
    // The period links the vehicle and the provider, and that link is what makes the delete below
    // fail.
    StorePeriod(*StoreVehicle("Van"), *StoreProvider("Allied Lease"));
    OpenFromMenu(6);
    driver.ChooseContextAction("ALLIED LEASE", AppResources::DeleteText());
    // The alert joins two texts with a line break: that the record is in use, and which linked
    // records hold it.
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RecordInUseText() + "\n" +
                                                     AppResources::RecordT04LinkedRecordsText()),
              std::string::npos);
    driver.Press(Ok());
    EXPECT_TRUE(driver.IsShown("ALLIED LEASE"));
    // Counted in the database too, since a row still shown does not prove that the record is still
    // stored.
    EXPECT_EQ(StoredProviders().size(), 1u);
}

TEST_F(RecordT04T13PagesTest, TheOwnerAddsAPeriodByChoosingTheVehicleAndProviderThenDeletesIt) {
    // Both are stored before the form opens, because its pickers offer what is in the database.
    StoreVehicle("Van");
    StoreProvider("Allied Lease", "Fleet");
    auto page = OpenFromMenu(5);
    ASSERT_TRUE(std::dynamic_pointer_cast<RecordT13ListPage>(page));
    EXPECT_EQ(page->Title(), AppResources::RecordT13RecordsText());
    EXPECT_EQ(Text("MessageLabel"), AppResources::EmptyListText());

    driver.Tap("AddToolbarItem");
    EXPECT_EQ(Text("TitleLabel"), AppResources::RecordT13AddTitleText());
    EXPECT_EQ(Text("StartDateLabel"), ToDisplayText(AppResources::StartDateCaptionText()));
    // Nothing is chosen yet, so two rules fail at once. The alert is checked for the vehicle's
    // message, and the form shows both, each by its own field.
    driver.Tap("SaveButton");
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RuleMessage01()), std::string::npos);
    driver.Press(Ok());
    EXPECT_EQ(Text("VehicleMessage"), AppResources::RuleMessage01());
    EXPECT_EQ(Text("RecordT04Message"), AppResources::RuleMessage18());

    // The pickers are set by the text they show, here the stored names without capitals.
    driver.Select("VehiclePicker", "Van");
    driver.Select("RecordT04Picker", "Allied Lease");
    // The end date lies after the start: 1 February 2025 to 31 January 2026.
    driver.SetDate("StartDatePicker", DateTime(2025, 2, 1));
    driver.SetDate("EndDatePicker", DateTime(2026, 1, 31));
    driver.Tap("SaveButton");
    EXPECT_FALSE(driver.Alerts().HasPending());
    EXPECT_TRUE(app->ModalStack().empty());
    // The row shows the vehicle in capitals but the provider as stored, and with it the provider's
    // detail, "Fleet".
    EXPECT_TRUE(driver.IsShown("VAN"));
    EXPECT_TRUE(driver.IsShown("Allied Lease"));
    EXPECT_TRUE(driver.IsShown("Fleet"));
    // Formatted by the same helper as the page, so the check does not depend on one date format.
    EXPECT_TRUE(driver.IsShown(DateFormatHelper::FormatShownDate(DateTime(2026, 1, 31))));

    driver.Tap("VAN");
    EXPECT_EQ(Text("TitleLabel"), AppResources::RecordT13EditTitleText());
    // Index 0 is the single stored provider, so the edit form has found the period's provider
    // among its choices.
    EXPECT_EQ(driver.Find<Picker>("RecordT04Picker").SelectedIndex(), 0);
    driver.Tap("CancelToolbarItem");

    driver.ChooseContextAction("VAN", AppResources::DeleteText());
    driver.Press(AppResources::ConfirmButtonText());
    EXPECT_FALSE(driver.IsShown("VAN"));
    EXPECT_TRUE(StoredPeriods().empty());
}

TEST_F(RecordT04T13PagesTest, ThePeriodFormStaysHiddenUntilItsChoicesAreLoaded) {
    // Made without being shown, so the form can be looked at before its loading has run.
    auto editor = std::make_shared<RecordT13EditPage>(0, nullptr);
    // The fields and the buttons are hidden through their containers. The cast to a reference
    // throws if a parent is not a visual element, so a changed layout fails here.
    const auto& fields = dynamic_cast<const VisualElement&>(*editor->VehiclePicker()->Parent());
    const auto& actions = dynamic_cast<const VisualElement&>(*editor->SaveButton()->Parent());
    EXPECT_FALSE(fields.IsVisible());
    EXPECT_FALSE(actions.IsVisible());
    (void)app->PushModalAsync(std::make_shared<SheetContainerPage>(editor, 4, 3));
    // Showing the sheet starts the loading; once it has settled, both containers must be visible.
    Settle();
    EXPECT_TRUE(driver.IsShown("SaveButton"));
    EXPECT_TRUE(driver.IsShown("VehiclePicker"));
}

} // namespace
} // namespace kelo
