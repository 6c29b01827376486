// The scheduled-service pages as the owner uses them: the tab's page, the
// form pushed from it with its choices and captions, a save that is refused
// until the title is there, and the filter sheet's rows, built anew at each
// showing (in the view once), whose switches select one filter.

#include "platform/forms/Controls.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/pages/DiffableScheduledServicePage.h"
#include "shared/pages/ItemDetailPage.h"
#include "shared/pages/ScheduledServicePages.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using namespace platform::forms;

// Tests the scheduled-service tab together with the form and the filter sheet that work on its
// view model. The set-up stores one vehicle and one shop, which the form then offers as its first
// choices. OpenTab creates the tab's page through the registry and pushes it, so the navigation
// stack's size shows when the form opens and closes. No service is stored beforehand, which is why
// a filtered list is empty.
class ScheduledServicePagesTest : public testsupport::RecordT04T13Test {
protected:
    void SetUp() override {
        RecordT04T13Test::SetUp();
        StoreVehicle("Golf");
        auto shop = std::make_shared<Shop>();
        shop->Name = "Rapid Repairs";
        (void)Await(ShopFacade().AddAsync(shop));
    }
    std::shared_ptr<DiffableScheduledServicePage> OpenTab() {
        PageRegistry registry;
        RegisterScheduledServicePages(registry);
        auto page = std::dynamic_pointer_cast<DiffableScheduledServicePage>(registry.Create(PageMenu::Tab, 1));
        (void)Navigation().PushAsync(page);
        Settle();
        return page;
    }
    std::string Text(std::string_view id) const { return driver.Find<Label>(id).Text(); }
};

TEST_F(ScheduledServicePagesTest, TheFormChoosesTheFirstVehicleAndShopAndStoresOnlyWithATitle) {
    auto tab = OpenTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->Title(), AppResources::ScheduledServicesText());
    // Runs the command directly with an empty parameter instead of tapping, so the test does not
    // depend on where the page places its add item.
    tab->ViewModel()->AddCommand()->Execute({});
    Settle();
    // Three pages: the root that was there before, the tab's page and the form.
    ASSERT_EQ(Navigation().NavigationStack().size(), 3u) << "the form is pushed";
    EXPECT_EQ(Navigation().NavigationStack().back()->Title(), AppResources::ServiceAddTitleText());
    EXPECT_EQ(Text("VehicleValueLabel"), "Golf");
    EXPECT_EQ(Text("ShopValueLabel"), "Rapid Repairs");
    EXPECT_EQ(Text("TimeLabel"), AppResources::ServiceTimeText());
    // The second reminder choice is preselected, as the index counts from zero.
    EXPECT_EQ(driver.Find<Picker>("ReminderPicker").SelectedIndex(), 1);

    driver.Tap("SaveButton");
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RuleMessage13()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    // Read back from the database: the refused save must not have stored anything.
    EXPECT_TRUE(Await(ScheduledServiceFacade().GetAllAsync(false)).empty());

    driver.EnterText("SubjectEntry", "Oil change");
    driver.Tap("SaveButton");
    // Back from three pages to two: a successful save takes the form off the stack.
    EXPECT_EQ(Navigation().NavigationStack().size(), 2u);
    ASSERT_EQ(Await(ScheduledServiceFacade().GetAllAsync(false)).size(), 1u);
    // Exactly one request is noted, so the saved service asked for a reminder and the refused
    // attempt did not.
    EXPECT_EQ(services.reminders->requests.size(), 1u);
}

TEST_F(ScheduledServicePagesTest, TheFilterSheetShowsTheOptionsAsTheyAreAndASwitchSelectsOne) {
    auto tab = OpenTab();
    const auto viewModel = tab->ViewModel();
    // The sheet shares the tab's view model, so a switch turned here changes the tab's filter.
    auto sheet = std::make_shared<ItemDetailPage>(viewModel);
    (void)Navigation().PushAsync(sheet);
    Settle();
    ASSERT_EQ(sheet->Section()->Count(), 4u);
    (void)Navigation().PopAsync();
    (void)Navigation().PushAsync(sheet);
    // The same page object was taken off and pushed again. Rows added on top of the old ones would
    // make eight.
    Settle();
    ASSERT_EQ(sheet->Section()->Count(), 4u) << "the rows are built anew, not added again";

    // The second option, at index 1, stands for filter code 2; the position and the code are not
    // the same number.
    auto& upcoming = *viewModel->FilterOptions()[1];
    upcoming.SetIsOn(true);
    Settle();
    EXPECT_EQ(viewModel->FilterCode(), 2);
    EXPECT_EQ(viewModel->Message(), AppResources::EmptyListText());

    // Without a view model there are no options and so no rows. The builder is called directly
    // because this page is never shown.
    ItemDetailPage empty(nullptr);
    empty.BuildOptionRows();
    EXPECT_EQ(empty.Section()->Count(), 0u);

    // The view's twin builds its rows once, when it is made.
    const ItemDetailView view(viewModel);
    // Counted right after construction, without pushing the view anywhere.
    EXPECT_EQ(view.Section()->Count(), 4u);
    EXPECT_EQ(ItemDetailView(nullptr).Section()->Count(), 0u);
}

} // namespace
} // namespace kelo
