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

TEST(PeriodFilterFactoryTest, EachOptionStartsOnTheFirstDayOfItsOldestMonthOrYear) {
    // The last day of a long month, late in the evening: the window's months
    // are counted back without the day getting in the way.
    Clock::Override clock(std::make_shared<FixedClock>(DateTime(2024, 8, 31, 22, 15, 0), TimeSpan()));
    const struct {
        int option;
        DateTime start;
        bool byYears;
        int count;
    } cases[] = {
        {0, DateTime(2024, 4, 1), false, 5},  {1, DateTime(2024, 6, 1), false, 3},
        {2, DateTime(2024, 3, 1), false, 6},  {3, DateTime(2024, 2, 1), false, 7},
        {4, DateTime(2023, 9, 1), false, 12}, {5, DateTime(2020, 1, 1), true, 5},
        {6, DateTime(2015, 1, 1), true, 10},  {7, DateTime(2024, 4, 1), false, 5},
        {-1, DateTime(2024, 4, 1), false, 5},
    };
    for (const auto& c : cases) {
        const auto period = PeriodFilterFactory::Create(c.option);
        EXPECT_EQ(period.Start, c.start) << c.option;
        EXPECT_EQ(period.ByYears, c.byYears) << c.option;
        EXPECT_EQ(period.Count, c.count) << c.option;
    }
}
