#include "shared/ui/DateFormatHelper.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

using kelo::DateFormatHelper;
using namespace platform::core;

namespace {

class DateFormatHelperTest : public ::testing::Test {
protected:
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(
        DateTime(2026, 3, 1, 23, 30, 5).AddTicks(1234567), TimeSpan::FromHours(2));
    Clock::Override override{clock};
};

} // namespace

TEST(DateFormatHelperMonthsTest, CountsCalendarMonthsEitherWay) {
    struct Case {
        DateTime a, b;
        int months;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 31), DateTime(2024, 2, 1), 1},
        {DateTime(2024, 2, 1), DateTime(2024, 2, 29, 23, 59, 59), 0},
        {DateTime(2023, 11, 30), DateTime(2025, 2, 1), 15},
        {DateTime(1, 1, 1), DateTime(9999, 12, 31), 9998 * 12 + 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateFormatHelper::MonthsBetween(c.a, c.b), c.months);
        EXPECT_EQ(DateFormatHelper::MonthsBetween(c.b, c.a), c.months);
    }
}

TEST_F(DateFormatHelperTest, FixedFormatsRoundTripAndEmptyTextMeansNow) {
    DateTime date(2025, 7, 4, 8, 9, 0);
    EXPECT_EQ(DateFormatHelper::FormatDate(date), "04.07.2025");
    EXPECT_EQ(DateFormatHelper::ParseDate("04.07.2025"), date.Date());
    EXPECT_EQ(DateFormatHelper::FormatDateRange(date, DateTime(2025, 12, 31)), "04.07.2025 - 31.12.2025");
    EXPECT_EQ(DateFormatHelper::FormatDayDate(date), "2025-07-04");
    EXPECT_EQ(DateFormatHelper::ParseDayDateOrNow("2025-07-04"), date.Date());
    EXPECT_EQ(DateFormatHelper::FormatOptionalDate(date), "04.07.2025 08:09");
    EXPECT_EQ(DateFormatHelper::FormatOptionalDate(std::nullopt), "");
    EXPECT_EQ(DateFormatHelper::ParseOptionalDateOrNow("04.07.2025 08:09"), date);

    EXPECT_EQ(DateFormatHelper::ParseDayDateOrNow(""), clock->Now());
    EXPECT_EQ(DateFormatHelper::ParseOptionalDateOrNow(""), clock->UtcNow());
    EXPECT_THROW(DateFormatHelper::ParseDate("2025-07-04"), FormatException);
}

// A shown date follows the culture's own short date, never one fixed order;
// the fast writer agrees with the full pattern formatter in every culture.
TEST(DateFormatHelperShownDateTest, UsesTheCulturesShortDate) {
    struct Case {
        const char* culture;
        const char* shown;
    };
    const Case cases[] = {
        {"de-DE", "09.03.2026"}, {"en-US", "3/9/2026"},   {"en-GB", "09/03/2026"}, {"fr-FR", "09/03/2026"},
        {"es-ES", "9/3/2026"},   {"pt-PT", "09/03/2026"}, {"da-DK", "09.03.2026"}, {"it-IT", "09/03/2026"},
        {"nl-NL", "09-03-2026"}, {"sv-SE", "2026-03-09"}, {"pl-PL", "9.03.2026"},  {"ja-JP", "2026/03/09"},
        {"en", "3/9/2026"},      {"de", "09.03.2026"},
    };
    const auto previous = CultureInfo::CurrentCulture();
    const DateTime date(2026, 3, 9, 23, 59, 0);
    for (const auto& c : cases) {
        const auto culture = CultureInfo::GetCultureInfo(c.culture);
        CultureInfo::SetCurrentCulture(culture);
        EXPECT_EQ(DateFormatHelper::FormatShownDate(date), c.shown) << c.culture;
    }
    for (const char* name : {"hu-HU", "ko-KR", "zh-CN", "ar-SA", "fa-IR", "th-TH", "cs-CZ", "fi-FI", "lt-LT", "bg-BG"}) {
        const auto culture = CultureInfo::GetCultureInfo(name);
        CultureInfo::SetCurrentCulture(culture);
        EXPECT_EQ(DateFormatHelper::FormatShownDate(date), date.ToString("d", culture)) << name;
    }
    CultureInfo::SetCurrentCulture(previous);
}
