/*
 * Checks banners through the screen that draws them and takes the events of the page. A banner
 * goes in with Show, comes out as HTML or as a node tree, and leaves when a Banner event carrying
 * its id is applied. Ids count up from b1 in the order of the calls, which lets the tests name a
 * banner they never get back from Show.
 */
#include "WebRenderTestSupport.h"

#include "platform/async/Task.h"
#include "platform/web/render/BannerLayer.h"
#include "platform/web/render/WebAlertPresenter.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::web::EventType;
using platform::web::WebEvent;

class BannerLayerTest : public webtest::WebRenderTest {
protected:
    BannerLayerTest() {
        screen.AttachDialogs(dialogs.get());
        screen.AttachBanners(&banners);
    }

    // The banners' ids as drawn, top first.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        const auto layer = banners.Render();
        for (const auto& banner : layer.Children()) ids.push_back(*banner.Find("id"));
        return ids;
    }

    static WebEvent Dismissal(std::string id) {
        WebEvent event;
        event.type = EventType::Banner;
        event.id = std::move(id);
        return event;
    }

    std::shared_ptr<platform::web::WebAlertPresenter> dialogs = std::make_shared<platform::web::WebAlertPresenter>();
    platform::web::BannerLayer banners;
};

TEST_F(BannerLayerTest, ABannerShowsItsTextsUntilTappedAwayEvenOverADialog) {
    EXPECT_EQ(RegionHtml("banner"), "<div data-region=\"banner\" aria-live=\"polite\"></div>");
    banners.Show("Oil <change>", "Due at 60,000 km.");
    const std::string html = RegionHtml("banner");
    EXPECT_NE(html.find("<strong class=\"k-banner-title\">Oil &lt;change&gt;</strong>"), std::string::npos) << html;
    EXPECT_NE(html.find("<span class=\"k-banner-text\">Due at 60,000 km.</span>"), std::string::npos) << html;

    // The alert is left open on purpose. The dismissal must reach the banner past it, and the
    // still incomplete task at the end shows that the tap did not answer the question.
    platform::async::Task<bool> question = dialogs->ShowAlert(*page, {"Delete", "Delete the car?", "Delete", "Keep"});
    EXPECT_FALSE(screen.Apply(Dismissal("b2"))) << "no such banner";
    EXPECT_TRUE(screen.Apply(Dismissal("b1")));
    EXPECT_FALSE(banners.HasOpen());
    EXPECT_FALSE(screen.Apply(Dismissal("b1"))) << "a second tab's tap comes too late";
    EXPECT_FALSE(question.IsCompleted());
}

TEST_F(BannerLayerTest, OnlyTheNewestFewStayNewestOnTop) {
    // Five calls give b1 to b5, of which the newest three stay. Dismissing b4 then leaves two: b2,
    // pushed out earlier, does not come back to fill the place.
    for (int i = 0; i < 5; ++i) banners.Show("Reminder " + std::to_string(i + 1), {});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"b5", "b4", "b3"}));
    EXPECT_TRUE(screen.Apply(Dismissal("b4")));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"b5", "b3"}));
}

} // namespace
