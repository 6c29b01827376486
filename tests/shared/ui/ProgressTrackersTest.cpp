// The sliding panel and its trackers, on the numbers a panel of 300 with 50
// left on screen gives: the limits at either edge, the expansion reported on
// the way, small movements held back until they add up to 2, a tracker
// refused while the display size is unknown; and the floating box placed by
// its alignments, through a scrolled ancestor, or at a given point.

#include "platform/core/Errors.h"
#include "platform/forms/Layouts.h"
#include "shared/ui/BindableContentViews.h"
#include "shared/ui/ProgressTrackers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelo {
namespace {

using platform::forms::LayoutOptions;

class ProgressTrackersTest : public ::testing::Test {
protected:
    // The display size is static and so shared by all trackers. It must be set before one is
    // created, and TearDown returns it to zero so that no later test inherits it.
    void SetUp() override {
        ProgressTrackerBase::DisplayHeight = 800;
        ProgressTrackerBase::DisplayWidth = 400;
        panel.VisualElement::Layout({0, 0, 200, 300});
        panel.SetMeasureC(50);
    }
    void TearDown() override {
        ProgressTrackerBase::DisplayHeight = 0;
        ProgressTrackerBase::DisplayWidth = 0;
    }
    // The tracker with its callbacks recording, put in the given start state.
    std::unique_ptr<ProgressTrackerBase> Tracker(bool expanded) {
        auto tracker = ProgressTrackerFactory::Create(panel, 1);
        tracker->PositionChanged = [this](double, double top, double, double bottom, double) {
            tops.push_back(top);
            bottoms.push_back(bottom);
        };
        tracker->ProgressChanged = [this](bool open, double value) { progress.emplace_back(open, value); };
        // The start state is set after the callbacks are attached, so the first recorded entry is
        // the start position itself.
        if (expanded) tracker->Expand();
        else tracker->Collapse();
        return tracker;
    }

    BindableContentViewB panel;
    std::vector<double> tops, bottoms;
    std::vector<std::pair<bool, double>> progress;
};

TEST_F(ProgressTrackersTest, APanelAtTheTopMovesBetweenItsLimitsAndReportsItsExpansion) {
    // Collapsed, the 300 high panel keeps 50 on screen: its top is 50 - 300 = -250 and its bottom
    // 50. Expanded, the top is 0, which leaves 250 of travel.
    auto tracker = Tracker(false);
    EXPECT_TRUE(dynamic_cast<DragProgressTracker*>(tracker.get()));
    EXPECT_EQ((std::pair(tops.back(), bottoms.back())), (std::pair(-250.0, 50.0))) << "collapsed";
    EXPECT_FALSE(tracker->IsExpanded());

    tracker->Begin(0, 100);
    tracker->Move(0, 101.5);
    EXPECT_EQ(tops.size(), 1u) << "under 2: held back";
    // The distance runs from Begin, not from the previous Move: 103 - 100 = 3, so the top becomes
    // -247. Dropping the earlier 1.5 would give -248.5.
    tracker->Move(0, 103);
    EXPECT_EQ(tops.back(), -247) << "the held-back movement counts";
    // 150 of the 250 travelled gives the progress of 0.6.
    tracker->Move(0, 250);
    EXPECT_EQ(tops.back(), -100);
    EXPECT_DOUBLE_EQ(progress.back().second, 0.6);
    tracker->Move(0, 900);
    EXPECT_EQ((std::pair(tops.back(), bottoms.back())), (std::pair(0.0, 300.0))) << "pinned at the expanded limit";
    EXPECT_EQ(progress.back(), (std::pair(true, 1.0)));
    tracker->Release();
    EXPECT_TRUE(tracker->IsExpanded());
    EXPECT_EQ(tops.back(), 0);

    tracker->Begin(0, 500);
    // Two back from the expanded limit is a tiny part of the way, yet the release goes to
    // collapsed: the direction of the last movement decides, not the nearer limit.
    tracker->Move(0, 498);
    EXPECT_EQ(tops.back(), -2) << "exactly 2 moves";
    tracker->Release();
    EXPECT_EQ(tops.back(), -250) << "the last movement was towards collapsed";
}

TEST_F(ProgressTrackersTest, AFlippedPanelAtTheBottomCountsItsExpansionFromTheOtherEdge) {
    panel.SetMode(ContentViewMode::Bottom);
    // At the bottom of the 800 high display, expanded puts the top at 800 - 300 = 500 and
    // collapsed at 800 - 50 = 750. Dragging up by 150 therefore ends at 600, again 0.6 of the way.
    auto tracker = Tracker(true);
    EXPECT_EQ((std::pair(tops.back(), bottoms.back())), (std::pair(500.0, 800.0)));
    tracker->Collapse();
    EXPECT_EQ((std::pair(tops.back(), bottoms.back())), (std::pair(750.0, 1050.0)));
    tracker->Begin(0, 0);
    tracker->Move(0, -150);
    EXPECT_EQ(tops.back(), 600);
    EXPECT_DOUBLE_EQ(progress.back().second, 0.6);
    EXPECT_EQ(panel.EvaluatePredicate(), tracker->IsExpanded()) << "the panel asks the tracker";
}

TEST_F(ProgressTrackersTest, CrossEdgesFollowTheFlagAndASidePanelForgetsItsStateOnCollapse) {
    panel.SetMode(ContentViewMode::Left);
    panel.SetMeasureD(40);
    panel.SetMeasureE(30);
    auto side = ProgressTrackerFactory::Create(panel, 2);
    ASSERT_TRUE(dynamic_cast<PanProgressTracker*>(side.get()));
    // The second argument of Create scales the measures: 30 * 2 = 60 for the top, and 60 + 300 * 2
    // = 660 for the bottom.
    EXPECT_EQ((std::pair(side->Top, side->Bottom)), (std::pair(60.0, 660.0))) << "offset 30 and height 300, scaled";
    side->Expand(); // no position callback: the rectangle stays, the state too
    side->SetExpandedPosition();
    side->Collapse();
    EXPECT_FALSE(side->IsExpanded()) << "the side tracker is ready to expand again";

    // With the flag on, the tracker spans the whole display height, and neither the offset of 30
    // nor the panel's height counts.
    panel.SetFlag(true);
    const PanProgressTracker spanning(panel, 1);
    EXPECT_EQ((std::pair(spanning.Top, spanning.Bottom)), (std::pair(0.0, 800.0)));
}

TEST_F(ProgressTrackersTest, NoTrackerIsMadeWhileTheDisplaySizeIsUnknownOrThePanelIsEmpty) {
    ProgressTrackerBase::DisplayWidth = 0;
    EXPECT_THROW(DragProgressTracker(panel, 1), platform::core::InvalidOperationException);
    // The width is put back so that the second refusal can come only from the panel's zero height.
    ProgressTrackerBase::DisplayWidth = 400;
    panel.VisualElement::Layout({0, 0, 200, 0});
    EXPECT_THROW(DragProgressTracker(panel, 1), platform::core::InvalidOperationException);
}

TEST(BindableContentViewsTest, ANewPanelAndTheBoxPlacedAtItsAnchor) {
    const BindableContentViewB panel;
    EXPECT_EQ(panel.IntervalValue(), 250);
    EXPECT_FALSE(panel.Flag());
    EXPECT_EQ(panel.Mode(), ContentViewMode::Top);
    EXPECT_FALSE(panel.EvaluatePredicate());

    BindableContentViewA box;
    box.SetTranslationX(7);
    box.PlaceAt();
    EXPECT_EQ(box.TranslationX(), 7) << "no anchor, no move";

    auto scroll = std::make_shared<platform::forms::ScrollView>();
    auto anchor = std::make_shared<platform::forms::ContentView>();
    scroll->SetContent(anchor);
    scroll->VisualElement::Layout({5, 20, 400, 400});
    anchor->VisualElement::Layout({10, 30, 50, 40});
    box.VisualElement::Layout({0, 0, 200, 100});
    // The box is handed a bare pointer; the local anchor and scroll variables keep both views
    // alive while PlaceAt uses them.
    box.Anchor = anchor.get();
    box.SetOffsetX(1);
    box.SetOffsetY(2);
    box.SetHorizontalOptions(LayoutOptions::Center());
    box.SetVerticalOptions(LayoutOptions::Start());
    box.PlaceAt();
    // Centring puts the middle of the box over the middle of the anchor: left 10 plus half of 50,
    // less half of 200, then the scroll view's left 5 and the offset 1, which makes -59.
    EXPECT_EQ(box.TranslationX(), 10 + 25 - 100 + 5 + 1);
    EXPECT_EQ(box.TranslationY(), 30 + 20 + 2);
    // The anchor's layout stays the same; scrolling by 100 alone takes the vertical result from 52
    // to -48.
    scroll->SetScrollY(100);
    box.PlaceAt();
    EXPECT_EQ(box.TranslationY(), 30 + 20 + 2 - 100) << "less the scrolling";

    box.SetHorizontalOptions(LayoutOptions::Start());
    // A given point replaces the anchor: just the offsets 1 and 2 are added, and the scrolling of
    // 100 no longer counts.
    box.PlaceAt(platform::forms::Point{70, 80});
    EXPECT_EQ((std::pair(box.TranslationX(), box.TranslationY())), (std::pair(71.0, 82.0)));
}

TEST_F(ProgressTrackersTest, APanelThatOutlivesItsTrackerIsShutAndStaysSo) {
    auto tracker = Tracker(true);
    EXPECT_TRUE(panel.EvaluatePredicate());
    // The panel asks its tracker for the state, so a destroyed tracker must no longer be reachable
    // from it. The panel then has to answer false by itself and accept the callback without a
    // tracker.
    tracker.reset();
    EXPECT_FALSE(panel.EvaluatePredicate());
    panel.InvokeCallback(); // nothing left to collapse
}

} // namespace
} // namespace kelo
