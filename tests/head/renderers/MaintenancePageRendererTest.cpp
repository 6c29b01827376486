// The maintenance tab's page with its search field, driven as the browser
// would: the field sits above the log, and one keystroke loads the log once
// however often the page was shown.

#include "head/renderers/MaintenancePageRenderer.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Page.h"
#include "platform/web/WebEvent.h"
#include "shared/app/AppResources.h"
#include "shared/pages/MaintenanceListPage.h"
#include "shared/viewmodels/MaintenanceListViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using platform::web::EventType;
using platform::web::Node;
using platform::web::WebEvent;

class MaintenancePageRendererTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        head::RegisterMaintenancePageRenderer(fixture.Registry());
        page = std::make_shared<MaintenanceListPage>();
        (void)Navigation().PushAsync(page);
        Settle();
    }
    void TearDown() override {
        AppResources::SetCulture(std::nullopt);
        ViewModelTest::TearDown();
    }

    testsupport::FakeServices services;
    test::RenderFixture fixture;
    std::shared_ptr<MaintenanceListPage> page;
};

TEST_F(MaintenancePageRendererTest, OneKeystrokeLoadsTheLogOnceHoweverOftenThePageWasShown) {
    Node drawn = fixture.Render(*page);
    bool fieldShown = false;
    for (const Node* input : drawn.FindAll("input"))
        fieldShown = fieldShown || (input->HasClass("k-search-field") &&
                                    input->Find("placeholder") == AppResources::MaintenanceSearchPlaceholderText());
    EXPECT_TRUE(fieldShown);

    // Shown three more times: another page over it, then back.
    for (int i = 0; i < 3; ++i) {
        (void)Navigation().PushAsync(std::make_shared<platform::forms::ContentPage>());
        Settle();
        (void)Navigation().PopAsync();
        Settle();
        drawn = fixture.Render(*page);
    }

    // Every load starts by clearing the total and ends by setting it.
    int totalChanges = 0;
    const auto watch = page->ViewModel()->PropertyChanged.Add(
        [&](auto&, const platform::core::PropertyChangedEventArgs& args) { totalChanges += args.PropertyName == "TotalText"; });
    WebEvent keystroke;
    keystroke.type = EventType::Text;
    keystroke.text = "oil";
    EXPECT_TRUE(fixture.RendererOf(*page).OnEvent(*page, keystroke));
    Settle();
    page->ViewModel()->PropertyChanged.Remove(watch);
    EXPECT_EQ(page->ViewModel()->SearchText(), "oil");
    EXPECT_EQ(totalChanges, 2) << "one load";
}

} // namespace
} // namespace kelo
