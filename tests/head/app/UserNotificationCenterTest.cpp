/*
 * Drives one notification center against a real banner layer and a counting redraw callback; the
 * steps share that state, so each expected count is a running total.
 */
#include "head/app/UserNotificationCenter.h"

#include "platform/web/render/BannerLayer.h"

#include <gtest/gtest.h>

namespace {

using kelo::head::UserNotification;
using kelo::head::UserNotificationCenter;
using kelo::head::UserNotificationCenterDelegate;

TEST(UserNotificationCenterTest, ANotificationInFrontShowsItsBannerAndSetsTheBadge) {
    EXPECT_EQ(UserNotificationCenterDelegate::WillPresentNotification({}), 7);

    platform::web::BannerLayer banners;
    int redraws = 0;
    UserNotificationCenter center(banners, [&] { ++redraws; });
    center.Present({"Oil change", "Due at 60,000 km.", 2});
    EXPECT_TRUE(banners.HasOpen());
    EXPECT_EQ(center.BadgeNumber(), 2);
    EXPECT_EQ(redraws, 1);

    // Without a number the badge stays as it is.
    center.Present({"Tyres", "Time for the winter set.", std::nullopt});
    EXPECT_EQ(center.BadgeNumber(), 2);
    // The second banner joins the first instead of replacing it.
    EXPECT_EQ(banners.Render().Children().size(), 2u);

    center.SetBadgeNumber(0);
    EXPECT_EQ(center.BadgeNumber(), 0);
    // Two presents plus one badge change: the present without a number redrew too.
    EXPECT_EQ(redraws, 3);
    // The badge is already 0 here, so a negative number leaves it there without a redraw.
    center.SetBadgeNumber(-4);
    EXPECT_EQ(center.BadgeNumber(), 0);
    EXPECT_EQ(redraws, 3) << "nothing changed, nothing to draw";
}

} // namespace
