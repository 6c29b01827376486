// The shop pages as the owner uses them: the list pushed from the main
// menu, the table form pushed from the add item and for a row with its
// captions, hints and the machine's country, the row operations, the list
// reloading on the way back, and the second form on the same view model.

#include "platform/core/TextCase.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/pages/ShopEditPage.h"
#include "shared/pages/ShopFormPage.h"
#include "shared/pages/ShopListPage.h"
#include "shared/pages/ShopPages.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"
#include "shared/viewmodels/ShopEditViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using namespace platform::forms;

// Takes the shop pages through adding, editing, calling and deleting by way of their controls and
// the list's view model, and compares the screen with what is stored. OpenFromMenu builds the list
// page as the main menu would and pushes it; Settle then lets the pending work finish before a
// control is read. Stored shops are read through the fixture's own facade, so a check on the
// database does not depend on what a page shows. The second test leaves the menu out and opens its
// form as a modal page over a shop made in memory.
class ShopPagesTest : public testsupport::RecordT04T13Test {
protected:
    std::shared_ptr<Page> OpenFromMenu() {
        PageRegistry registry;
        RegisterShopPages(registry);
        auto page = registry.Create(PageMenu::Main, 2);
        (void)Navigation().PushAsync(page);
        Settle();
        return page;
    }
    std::string Text(std::string_view id) const { return driver.Find<Label>(id).Text(); }
    std::vector<std::shared_ptr<Shop>> StoredShops() { return Await(shops.GetAllAsync(false)); }

    ShopFacade shops;
};

TEST_F(ShopPagesTest, TheOwnerAddsAShopEditsItCallsItAndDeletesIt) {
    auto page = OpenFromMenu();
    const auto listPage = std::dynamic_pointer_cast<ShopListPage>(page);
    ASSERT_TRUE(listPage);
    // The view model belongs to the page, so this reference is good as long as page and listPage
    // hold it. The test uses it to start row operations without tapping.
    auto& list = *listPage->ViewModel();
    EXPECT_EQ(page->Title(), AppResources::ShopsText());
    EXPECT_EQ(Text("MessageLabel"), AppResources::EmptyListText());
    EXPECT_FALSE(driver.IsShown("BusyPanel"));

    driver.Tap("AddToolbarItem");
    // The three pages are the root, the list pushed by OpenFromMenu and the form. Saving takes the
    // form off again, which is why two are expected later.
    ASSERT_EQ(Navigation().NavigationStack().size(), 3u) << "the form is pushed, not shown in a sheet";
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_EQ(Navigation().NavigationStack().back()->Title(), AppResources::ShopAddTitleText());
    EXPECT_EQ(Text("CountryLabel"), AppResources::ShopCountryText());
    // Nothing has been typed yet, so the country is a value the form filled in by itself. It is
    // saved untouched and comes back in the list as "West Yorkshire, Norway".
    EXPECT_EQ(driver.Find<Entry>("CountryEntry").Text(), "Norway");
    EXPECT_EQ(driver.Find<Entry>("PhoneEntry").Placeholder(), AppResources::ShopPhonePlaceholderText());
    EXPECT_EQ(driver.Find<Entry>("StreetEntry").Keyboard(), Keyboard::Text);
    // The phone is left out on purpose: the first save must be refused with RuleMessage05 and
    // store nothing.
    driver.EnterText("NameEntry", "Rapid Repairs");
    driver.EnterText("WebsiteEntry", "rapid.example.org");
    driver.EnterText("StreetEntry", "Mill Road 4");
    driver.EnterText("CityEntry", "Leeds");
    driver.EnterText("RegionEntry", "West Yorkshire");
    driver.Tap("SaveButton");
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RuleMessage05()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    EXPECT_TRUE(driver.IsShown(AppResources::RuleMessage05())) << "the message stands under its field";
    EXPECT_TRUE(StoredShops().empty());

    // The form stayed open after the refusal and kept its other entries, so adding the phone is
    // enough for the second save.
    driver.EnterText("PhoneEntry", "+44 113 496 0000");
    driver.Tap("SaveButton");
    EXPECT_EQ(Navigation().NavigationStack().size(), 2u);
    // The list shows the name in capitals although it was typed as "Rapid Repairs"; street and
    // city share one line, region and country the next.
    EXPECT_TRUE(driver.IsShown("RAPID REPAIRS")) << "the list reloads when the form closes";
    EXPECT_TRUE(driver.IsShown("Mill Road 4, Leeds"));
    EXPECT_TRUE(driver.IsShown("West Yorkshire, Norway"));

    // The head turns a tapped row and the row menus' entries into these operations.
    (void)list.EditShopAsync(list.Records()[0]);
    // The edit call returns a task that is dropped here, so the form can be looked for only after
    // Settle has run the work.
    Settle();
    EXPECT_EQ(Navigation().NavigationStack().back()->Title(), AppResources::ShopEditTitleText());
    EXPECT_EQ(driver.Find<Entry>("WebsiteEntry").Text(), "rapid.example.org");
    driver.EnterText("CityEntry", "Bradford");
    driver.Tap("SaveButton");
    EXPECT_TRUE(driver.IsShown("Mill Road 4, Bradford"));
    // The city is kept in Text1 of the stored shop, so this proves the edit reached the database
    // and not just the list.
    EXPECT_EQ(StoredShops().at(0)->Text1, "Bradford");

    (void)list.OpenLinkAsync(list.Records()[0]);
    (void)list.OpenWebsiteAsync(list.Records()[0]);
    Settle();
    EXPECT_EQ(services.links->opened,
              (std::vector<std::string>{"tel:+44%20113%20496%200000", "https://rapid.example.org"}));
    (void)list.DeleteRecordAsync(list.Records()[0]);
    Settle();
    // Deleting waits for an answer: the question is pending after Settle, and the shop goes once
    // the confirm button is pressed.
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::ShopDeleteConfirmText()), std::string::npos);
    driver.Press(AppResources::ConfirmButtonText());
    EXPECT_FALSE(driver.IsShown("RAPID REPAIRS"));
    EXPECT_EQ(Text("MessageLabel"), AppResources::EmptyListText());
    EXPECT_TRUE(StoredShops().empty());
}

TEST_F(ShopPagesTest, TheSecondFormShowsTheTitleAndHintsAndItsCloseItemStoresNothing) {
    // This shop is never given to a facade, so the store stays empty unless the form itself saves
    // it.
    auto shop = std::make_shared<ShopModel>();
    shop->SetName(std::string("Rapid Repairs"));
    shop->SetFlag1(true);
    auto form = std::make_shared<ShopFormPage>(true, shop);
    (void)app->PushModalAsync(form);
    Settle();
    EXPECT_EQ(Text("TitleLabel"), AppResources::ShopEditTitleText());
    EXPECT_EQ(driver.Find<Entry>("NameEntry").Text(), "Rapid Repairs");
    EXPECT_EQ(driver.Find<Entry>("WebsiteEntry").Keyboard(), Keyboard::Url);
    // The hint is the resource text in lower case, so the expected value goes through the same
    // conversion.
    EXPECT_EQ(driver.Find<Entry>("CountryEntry").Placeholder(),
              platform::core::TextCase::ToLower(AppResources::ShopCountryPlaceholderText()));
    EXPECT_TRUE(driver.Find<Switch>("MarkedSwitch").IsToggled());
    EXPECT_EQ(Text("MarkedLabel"), AppResources::ShopMarkedText());
    driver.EnterText("CityEntry", "Leeds");
    EXPECT_EQ(shop->Text1(), "Leeds") << "the form writes into the shop it was given";
    // By now the typed city is already in the shop object. Closing must still write nothing to the
    // store, which the last check confirms.
    driver.Tap("CancelToolbarItem");
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_TRUE(StoredShops().empty());
}

} // namespace
} // namespace kelo
