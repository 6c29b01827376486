#include "platform/charts/ChartLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace platform::charts::layout;

struct TicksCase {
    std::vector<double> values;
    double minimum, maximum, interval;
};

TEST(NiceTicksTest, StepsOfOneTwoOrFiveThatCoverTheValuesAndZero) {
    const std::vector<TicksCase> cases{
        {{}, 0, 1, 0.2},
        {{0, 0}, 0, 1, 0.2},
        {{123.45}, 0, 150, 50},
        {{10, 20, 30}, 0, 30, 10},
        {{950}, 0, 1000, 200},
        {{-30, 80}, -50, 100, 50},
        {{-5}, -5, 0, 1},
        {{0.1, 0.2}, 0, 0.2, 0.05},
        {{1e6}, 0, 1e6, 2e5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.values));
        const AxisTicks ticks = NiceTicks(c.values);
        EXPECT_DOUBLE_EQ(ticks.Minimum, c.minimum);
        EXPECT_DOUBLE_EQ(ticks.Maximum, c.maximum);
        EXPECT_DOUBLE_EQ(ticks.Interval, c.interval);
        ASSERT_FALSE(ticks.Values.empty());
        EXPECT_DOUBLE_EQ(ticks.Values.front(), c.minimum);
        EXPECT_NEAR(ticks.Values.back(), c.maximum, 1e-9);
        EXPECT_NE(std::find(ticks.Values.begin(), ticks.Values.end(), 0.0), ticks.Values.end()) << "0 is a tick";
    }
}

TEST(ColumnsTest, EachValueStandsInItsSlotFromZero) {
    const AxisTicks ticks = NiceTicks({-20, 60}); // -20 to 60 in steps of 20: zero at three quarters down
    const auto columns = Columns({40, 0, -20}, ticks, 0.5);
    ASSERT_EQ(columns.size(), 3u);
    const double third = 1.0 / 3;
    EXPECT_EQ(columns[0], (Column{third * 0.25, third * 0.5, 0.25, 0.5}));
    EXPECT_DOUBLE_EQ(columns[1].Left, third * 1.25);
    EXPECT_DOUBLE_EQ(columns[1].Height, 0);
    EXPECT_DOUBLE_EQ(columns[1].Top, 0.75);
    EXPECT_DOUBLE_EQ(columns[2].Top, 0.75) << "a negative column hangs from the zero line";
    EXPECT_DOUBLE_EQ(columns[2].Height, 0.25);
    EXPECT_DOUBLE_EQ(SlotCentre(1, 3), 0.5);
}

TEST(SegmentsTest, PositiveValuesShareTheCircleClockwiseFromTheStart) {
    const auto segments = Segments({30, 0, -10, 10, 60}, 0);
    ASSERT_EQ(segments.size(), 3u) << "0 and negative values make no segment";
    EXPECT_EQ(segments[0].Index, 0u);
    EXPECT_DOUBLE_EQ(segments[0].StartAngle, 0);
    EXPECT_DOUBLE_EQ(segments[0].EndAngle, 108);
    EXPECT_DOUBLE_EQ(segments[0].Share, 0.3);
    EXPECT_EQ(segments[1].Index, 3u);
    EXPECT_DOUBLE_EQ(segments[1].StartAngle, 108);
    EXPECT_DOUBLE_EQ(segments[1].EndAngle, 144);
    EXPECT_DOUBLE_EQ(segments[2].EndAngle, 360);
    EXPECT_TRUE(Segments({0, -1}).empty());
    EXPECT_DOUBLE_EQ(Segments({1, 1}, 90)[1].StartAngle, 270);
}

TEST(SegmentPathTest, ArcsRunFromTheTopClockwiseAndAWholeRingIsTwoHalves) {
    EXPECT_EQ(SegmentPath(Segment{0, 0, 90, 0.25}, 100, 100, 50, 35),
              "M100 50A50 50 0 0 1 150 100L135 100A35 35 0 0 0 100 65Z");
    EXPECT_EQ(SegmentPath(Segment{0, 90, 360, 0.75}, 0, 0, 10, 0), "M10 0A10 10 0 1 1 0 -10L0 0Z");
    EXPECT_EQ(SegmentPath(Segment{0, 0, 360, 1}, 0, 0, 10, 5),
              "M0 -10A10 10 0 1 1 0 10A10 10 0 1 1 0 -10ZM0 -5A5 5 0 1 0 0 5A5 5 0 1 0 0 -5Z");
}

TEST(MonotoneSplineTest, NeverLeavesTheRangeOfNeighbouringPoints) {
    const std::vector<std::vector<Point>> cases{
        {{0, 0}, {1, 100}, {2, 0}, {3, 0}, {4, 5}},
        {{0, 0}, {1, 0}, {2, 80}, {3, 1}},
        {{0, 10}, {1, 200}, {2, 210}, {3, 0}},
    };
    for (const auto& points : cases) {
        const auto pieces = MonotoneSpline(points);
        ASSERT_EQ(pieces.size(), points.size() - 1);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto& p = pieces[i];
            EXPECT_EQ(p.Start, points[i]);
            EXPECT_EQ(p.End, points[i + 1]);
            const double low = std::min(p.Start.Y, p.End.Y);
            const double high = std::max(p.Start.Y, p.End.Y);
            for (int step = 0; step <= 20; ++step) {
                const double t = step / 20.0;
                const double u = 1 - t;
                const double y = u * u * u * p.Start.Y + 3 * u * u * t * p.Control1.Y + 3 * u * t * t * p.Control2.Y +
                                 t * t * t * p.End.Y;
                EXPECT_GE(y, low - 1e-9) << "piece " << i << " t " << t;
                EXPECT_LE(y, high + 1e-9) << "piece " << i << " t " << t;
            }
        }
    }
    EXPECT_TRUE(MonotoneSpline({{0, 1}}).empty());
}

TEST(RotatedLabelHeightTest, SlantedLabelsNeedTheirWidthTimesTheSine) {
    EXPECT_DOUBLE_EQ(RotatedLabelHeight(6, 0, 10), 10);
    EXPECT_NEAR(RotatedLabelHeight(6, -45, 10), (33 + 10) * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(RotatedLabelHeight(6, -90, 10), 33, 1e-9);
}

} // namespace
