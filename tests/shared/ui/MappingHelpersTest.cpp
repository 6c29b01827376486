#include "shared/ui/IntMappingHelper.h"
#include "shared/ui/PeriodFilterFactory.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

using namespace kelo;
using namespace platform::core;

TEST(IntMappingHelperTest, OnlyOneIsOnAndTheFlagsMapBack) {
    for (const int value : {-1, 0, 1, 2, 42}) {
        EXPECT_EQ(IntMappingHelper::IntToFlagA(value), value == 1) << value;
        EXPECT_EQ(IntMappingHelper::IntToFlagB(value), value == 1) << value;
    }
    EXPECT_EQ(IntMappingHelper::FlagToIntA(true), 1);
    EXPECT_EQ(IntMappingHelper::FlagToIntB(false), 0);
}

TEST(PeriodFilterFactoryTest, EachOptionReachesBackFromTodayByCalendarMonthsOrYears) {
    // The last day of a long month, late in the evening, so that clamping and
    // the reduction to the date both show.
    Clock::Override clock(std::make_shared<FixedClock>(DateTime(2024, 8, 31, 22, 15, 0), TimeSpan()));
    const struct {
        int option;
        DateTime start;
        bool byYears;
        int count;
    } cases[] = {
        {0, DateTime(2024, 3, 31), false, 5},  {1, DateTime(2024, 5, 31), false, 3},
        {2, DateTime(2024, 2, 29), false, 6},  {3, DateTime(2024, 1, 31), false, 7},
        {4, DateTime(2023, 8, 31), false, 12}, {5, DateTime(2019, 8, 31), true, 5},
        {6, DateTime(2014, 8, 31), true, 10},  {7, DateTime(2024, 3, 31), false, 5},
        {-1, DateTime(2024, 3, 31), false, 5},
    };
    for (const auto& c : cases) {
        const auto period = PeriodFilterFactory::Create(c.option);
        EXPECT_EQ(period.Start, c.start) << c.option;
        EXPECT_EQ(period.ByYears, c.byYears) << c.option;
        EXPECT_EQ(period.Count, c.count) << c.option;
    }
}
