// The scheduled-services tab as the head draws it: the page's state starts
// as ResetViewFlags leaves it, the card shows the title in its display form,
// a change of a shown service made elsewhere loads the rows once (and
// nothing else does), a second tap on Filter while its sheet is up shows no
// second sheet, the sheet closes with its own button, and a vehicle chosen
// in it shows that vehicle's services.

#include "head/renderers/ScheduledServicePageRenderer.h"

#include "head/renderers/HeadRenderers.h"
#include "platform/core/Clock.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/ShopFacade.h"
#include "platform/web/render/Html.h"
#include "shared/pages/DiffableScheduledServicePage.h"
#include "shared/pages/ItemDetailPage.h"
#include "shared/pages/ScheduledServicePages.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"
#include "support/FakeServices.h"
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

// Starts each test with one vehicle, one shop and one service stored, and with the list page
// already pushed, loaded and drawn.
class ScheduledServicePageRendererTest : public testsupport::RecordT04T13Test {
protected:
    void SetUp() override {
        // The base has to be set up first, because the lines below store records and push a page
        // through what it provides.
        RecordT04T13Test::SetUp();
        const auto car = StoreVehicle("Golf");
        auto shop = std::make_shared<Shop>();
        shop->Name = "Rapid Repairs";
        (void)Await(ShopFacade().AddAsync(shop));
        auto service = std::make_shared<ScheduledService>();
        service->Detail5 = "Inspection";
        // Counted from the clock, so the service lies three days ahead on whatever day the test
        // runs.
        service->Date1 = platform::core::Clock::Now().Date().AddDays(3);
        service->Text1 = "08:30:00";
        service->VehicleId = car->Id;
        service->ShopId = shop->Id;
        (void)Await(ScheduledServiceFacade().AddAsync(service));
        shown = service->Id;

        head::RegisterHeadRenderers(fixture.Registry());
        PageRegistry registry;
        RegisterScheduledServicePages(registry);
        // The page comes from the registry, as a tab would get it, so its registration must come
        // before this line. The cast gives null if the registry makes another type.
        page = std::dynamic_pointer_cast<DiffableScheduledServicePage>(registry.Create(PageMenu::Tab, 1));
        (void)Navigation().PushAsync(page);
        (void)fixture.Render(*page);
        // The first render creates the renderer and runs its first-render step. Settling lets the
        // loading finish, and the render after it draws the loaded rows.
        Settle();
        (void)fixture.Render(*page);
    }

    // The loads of the rows: each one sets IsEmpty and then clears it.
    int Loads(const std::function<void()>& action) {
        int changes = 0;
        // Counts changes of IsEmpty alone. The lambda refers to a local variable, so the watch has
        // to be removed before the method returns.
        const auto watch = page->ViewModel()->PropertyChanged.Add(
            [&](auto&, const platform::core::PropertyChangedEventArgs& args) { changes += args.PropertyName == "IsEmpty"; });
        action();
        // Loading is asynchronous; without settling, the watch would be removed before the changes
        // arrive.
        Settle();
        page->ViewModel()->PropertyChanged.Remove(watch);
        // One load gives two changes and so counts as 1; no change gives 0.
        return changes / 2;
    }

    // The bar's Filter item, as the owner taps it.
    std::shared_ptr<platform::forms::ToolbarItem> FilterItem() const {
        // Finds the item by its text, so it does not depend on the item's position. Null means the
        // bar has no Filter item, which the tests assert against before tapping.
        for (const auto& item : page->ToolbarItems())
            if (item->Text() == AppResources::ServiceFilterText()) return item;
        return nullptr;
    }

    testsupport::FakeServices services;
    test::RenderFixture fixture;
    std::shared_ptr<DiffableScheduledServicePage> page;
    // The id of the stored service, with which a test can report a change to the row on show.
    platform::core::Guid shown;
};

TEST_F(ScheduledServicePageRendererTest, AChangeOfAShownServiceLoadsTheRowsOnce) {
    const auto& viewModel = *page->ViewModel();
    EXPECT_TRUE(viewModel.ShowsFilterButton());
    EXPECT_TRUE(viewModel.ShowsAddButton());
    EXPECT_TRUE(viewModel.RefreshesOnChanges());
    EXPECT_FALSE(viewModel.IsFilterSheetShown());
    ASSERT_EQ(viewModel.Records().Count(), 1u);

    struct Case {
        const char* what;
        std::vector<ServiceRecordChange> changes;
        int loads;
    };
    // A load needs both conditions in the same entry: the id of a shown service and the kind
    // Changed. The third case has the id but another kind and gives 0; the last has a matching
    // entry in second place and gives 1, so the whole list must be searched.
    const Case cases[] = {
        {"none", {}, 0},
        {"another service", {{platform::core::Guid::NewGuid(), ServiceRecordChange::Changed}}, 0},
        {"the shown one, not as changed", {{shown, 1}}, 0},
        {"the shown one among others", {{platform::core::Guid::NewGuid(), 1}, {shown, ServiceRecordChange::Changed}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run one after another on the same page. Each call of Loads sets up its own
        // watch, so a load from one case is not counted in the next.
        EXPECT_EQ(Loads([&] { page->ViewModel()->OnRecordsChanged(c.changes); }), c.loads);
    }
}

TEST_F(ScheduledServicePageRendererTest, ASecondTapOnFilterWhileItsSheetIsUpShowsNoSecondSheet) {
    const auto filter = FilterItem();
    ASSERT_NE(filter, nullptr);
    filter->Activate();
    Settle();
    filter->Activate();
    Settle();
    EXPECT_EQ(app->ModalStack().size(), 1u);
    EXPECT_TRUE(page->ViewModel()->IsFilterSheetShown());

    (void)app->PopModalAsync();
    // The sheet was taken down through the application and not by the page's own code, so the flag
    // must clear when the list shows again. If it stayed set, the next tap would show nothing.
    Settle();
    EXPECT_FALSE(page->ViewModel()->IsFilterSheetShown()) << "the list showed again";
    filter->Activate();
    Settle();
    EXPECT_EQ(app->ModalStack().size(), 1u);
}

// The capitals belong to the drawing alone: the HTML holds "INSPECTION" while the record keeps
// "Inspection".
TEST_F(ScheduledServicePageRendererTest, TheCardShowsTheTitleInCapitalsAndTheRowKeepsItAsStored) {
    const auto html = platform::web::ToHtml(fixture.Render(*page));
    EXPECT_NE(html.find("INSPECTION"), std::string::npos);
    EXPECT_EQ(page->ViewModel()->Records()[0]->Detail5(), "Inspection");
}

TEST_F(ScheduledServicePageRendererTest, TheFilterSheetClosesWithItsOwnButtonAndComesBackTheSame) {
    const auto filter = FilterItem();
    ASSERT_NE(filter, nullptr);
    filter->Activate();
    Settle();
    ASSERT_EQ(app->ModalStack().size(), 1u);
    // The fixture keeps one renderer per element, so this is the same object that drew the page in
    // SetUp and that answers the Filter tap.
    auto* renderer = dynamic_cast<head::DiffableScheduledServicePageRenderer*>(&fixture.RendererOf(*page));
    ASSERT_NE(renderer, nullptr);
    const auto sheetPage = renderer->FilterController();
    ASSERT_NE(sheetPage, nullptr);
    ASSERT_EQ(sheetPage->ToolbarItems().Count(), 1u);
    const auto close = sheetPage->ToolbarItems()[0];
    EXPECT_EQ(close->Text(), AppResources::CloseText());
    close->Activate();
    Settle();
    EXPECT_TRUE(app->ModalStack().empty());

    filter->Activate();
    Settle();
    ASSERT_EQ(app->ModalStack().size(), 1u);
    // The filter page is kept and shown again, so anything added on showing would pile up. A
    // second close button would make the count below 2.
    EXPECT_EQ(renderer->FilterController(), sheetPage) << "the same page again";
    EXPECT_EQ(sheetPage->ToolbarItems().Count(), 1u) << "one close button";
    (void)renderer->DismissFilterAsync();
    Settle();
    EXPECT_TRUE(app->ModalStack().empty());
    (void)renderer->DismissFilterAsync(); // not up: nothing
    Settle();
}

TEST_F(ScheduledServicePageRendererTest, AVehicleChosenInTheFilterSheetShowsItsServices) {
    // The van is stored after the page has loaded, so the view model must load its vehicles again
    // before the picker can offer it.
    StoreVehicle("Van");
    (void)page->ViewModel()->LoadVehiclesAsync();
    Settle();
    // This page is built directly on the list's view model, without a sheet. Sharing that view
    // model is what lets a choice here change the list's rows.
    auto sheetPage = std::make_shared<ItemDetailPage>(page->ViewModel());
    const auto& picker = *sheetPage->VehiclePicker();
    ASSERT_EQ(picker.Items().size(), 3u) << "all vehicles, Golf, Van";
    // Index 0 stands for all vehicles, 1 for Golf and 2 for Van.
    sheetPage->VehiclePicker()->SetSelectedIndex(2);
    Settle();
    EXPECT_EQ(page->ViewModel()->SelectedVehicle()->Name(), "Van");
    EXPECT_EQ(page->ViewModel()->Records().Count(), 0u) << "the van has none";
    // Going back to the Golf brings its one service back, so the empty result for the van was a
    // filter and not a loss of rows.
    sheetPage->VehiclePicker()->SetSelectedIndex(1);
    Settle();
    EXPECT_EQ(page->ViewModel()->Records().Count(), 1u);
}

} // namespace
} // namespace kelo
