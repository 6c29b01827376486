/*
 * Pins how a TimeSpan turns into text and back. Tables drive both directions: formatting by
 * standard letters and custom patterns, then parsing through Parse and TryParse, which have to
 * agree on the same input. The refusals are split by kind, FormatException for a wrong shape and
 * OverflowException for a part or total beyond its range. A round trip through the default text
 * closes the file.
 */
#include "platform/core/TimeSpan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::core::FormatException;
using platform::core::OverflowException;
using platform::core::TimeSpan;

// A tick is 100 ns, so half a second is 5000000 ticks and the extra 67 fill the last of the seven
// fraction digits.
const TimeSpan Sample = TimeSpan(1, 2, 3, 4, 500) + TimeSpan::FromTicks(67);  // 1.02:03:04.5000067

TEST(TimeSpanText, FormatsStandardAndCustomPatterns) {
    struct Case {
        TimeSpan value;
        std::string format;
        std::string expected;
    };
    // Custom patterns drop the sign, so -Sample gives "1d 02h". F trims trailing zeros but the
    // escaped point stays, hence "04.".
    const std::vector<Case> cases = {
        {TimeSpan(14, 5, 0), "c", "14:05:00"},
        {TimeSpan(14, 5, 0), "", "14:05:00"},
        {Sample, "c", "1.02:03:04.5000067"},
        {-Sample, "c", "-1.02:03:04.5000067"},
        {TimeSpan::MinValue(), "c", "-10675199.02:48:05.4775808"},
        {TimeSpan(0, 9, 5, 0, 250), "g", "9:05:00.25"},
        {Sample, "g", "1:2:03:04.5000067"},
        {TimeSpan(9, 5, 0), "G", "0:09:05:00.0000000"},
        {TimeSpan(9, 5, 0), "hh\\:mm", "09:05"},
        {TimeSpan(9, 5, 0), "h\\:m", "9:5"},
        {-Sample, "d'd 'hh'h'", "1d 02h"},
        {Sample, "dd\\.hh\\:mm\\:ss\\.fff", "01.02:03:04.500"},
        {Sample, "ss\\.FFFFFFF", "04.5000067"},
        {Sample, "ss\\.FF", "04.5"},
        {TimeSpan(0, 0, 4), "ss\\.FF", "04."},
        {TimeSpan(0, 0, 4), "%s", "4"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(Sample.ToString(), Sample.ToString("c"));
}

TEST(TimeSpanText, CustomPatternsRejectUnescapedSeparatorsAndOverlongRuns) {
    for (const char* format : {"hh:mm", "hhh", "ddddddddd", "ffffffff", "'open", "mm\\", "%%", "x"}) {
        EXPECT_THROW((void)Sample.ToString(format), FormatException) << format;
    }
}

TEST(TimeSpanText, ParsesTheGeneralInvariantForm) {
    struct Case {
        std::string text;
        TimeSpan expected;
    };
    // A lone number means days. The minimum lies one tick further from zero than the maximum, so
    // its digits cannot be read as a positive value and negated afterwards.
    const std::vector<Case> cases = {
        {"14:05", TimeSpan(14, 5, 0)},
        {"14:05:09", TimeSpan(14, 5, 9)},
        {"  9:5:1 ", TimeSpan(9, 5, 1)},
        {"3", TimeSpan::FromDays(3)},
        {"1.02:03:04.5000067", Sample},
        {"-1.02:03:04.5000067", -Sample},
        {"00:00:00.5", TimeSpan::FromMilliseconds(500)},
        {"-10675199.02:48:05.4775808", TimeSpan::MinValue()},
        {"10675199.02:48:05.4775807", TimeSpan::MaxValue()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpan::Parse(c.text), c.expected) << c.text;
        EXPECT_EQ(TimeSpan::TryParse(c.text), c.expected) << c.text;
    }
}

TEST(TimeSpanText, RefusesMalformedTextAndPartsOutOfRange) {
    for (const char* text : {"", " ", "-", "14:", ":05", "14.05", "1.02", "14:05:09:01", "14:05x", "1 .02:03",
                             "14:05:09.", "ab:cd", "+1:00"}) {
        EXPECT_THROW(TimeSpan::Parse(text), FormatException) << text;
        EXPECT_FALSE(TimeSpan::TryParse(text)) << text;
    }
    // Well formed, but too large: hour 24, minute 60, an eighth fraction digit, or one tick past
    // the maximum.
    for (const char* text : {"24:00", "23:60", "23:59:60", "00:00:00.12345678", "10675199.02:48:05.4775808",
                             "99999999999999"}) {
        EXPECT_THROW(TimeSpan::Parse(text), OverflowException) << text;
        EXPECT_FALSE(TimeSpan::TryParse(text)) << text;
    }
}

TEST(TimeSpanText, TimeOfDayRoundTripsThroughItsTextForm) {
    // A time of day taken from the clock carries a fraction of a second.
    for (long long ticks : {0LL, 1LL, TimeSpan::TicksPerDay - 1, 523'456'789'012LL}) {
        const TimeSpan time = TimeSpan::FromTicks(ticks);
        EXPECT_EQ(TimeSpan::Parse(time.ToString()), time) << time.ToString();
    }
}

} // namespace
