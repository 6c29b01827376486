/*
 * Checks the texts that stamp changes with a UTC time, from writing them with a fixed clock to
 * reading them back. Two formats are readable, one with a blank and whole seconds and one with T,
 * seven fraction digits and Z. Other texts raise StampFormatException.
 */
#include "shared/data/ChangeStamps.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kelo;
using namespace platform::core;

TEST(ChangeStampsTest, NowIsTheUtcClockToTheTickAndSortsAsText) {
    // With the offset of two hours, local time is already 01:30 on the next day, so a stamp made
    // from local time would show a different date. The 1234567 ticks of 100 nanoseconds become the
    // seven fraction digits.
    auto clock = std::make_shared<FixedClock>(DateTime(2026, 3, 1, 23, 30, 5).AddTicks(1234567), TimeSpan::FromHours(2));
    Clock::Override override(clock);
    const std::string first = CurrentChangeStamp();
    EXPECT_EQ(first, "2026-03-01T23:30:05.1234567Z");
    EXPECT_EQ(ReadChangeStamp(first), CurrentChangeDate());
    EXPECT_EQ(CurrentChangeDate().Ticks(), clock->UtcNow().Ticks());

    clock->Advance(TimeSpan::FromTicks(1));
    const std::string second = CurrentChangeStamp();
    EXPECT_LT(ReadChangeStamp(first), ReadChangeStamp(second));
    // The fixed width makes text order equal time order: one tick later, .1234567Z becomes
    // .1234568Z.
    EXPECT_LT(first, second);
}

TEST(ChangeStampsTest, ReadsEitherFormatExactlyAndRaisesTheStampError) {
    const struct {
        const char* text;
        DateTime expected;
    } readable[] = {
        {"2024-02-29 13:14:15", DateTime(2024, 2, 29, 13, 14, 15)},
        {"2024-02-29T13:14:15.0000001Z", DateTime(2024, 2, 29, 13, 14, 15).AddTicks(1)},
        {"0001-01-01 00:00:00", DateTime::MinValue()},
        {"9999-12-31T23:59:59.9999999Z", DateTime::MaxValue()},
        {"2000-02-29T00:00:00.0000000Z", DateTime(2000, 2, 29)},
    };
    for (const auto& row : readable) {
        const DateTime read = ReadChangeStamp(row.text);
        EXPECT_EQ(read.Ticks(), row.expected.Ticks()) << row.text;
        // The kind is Unspecified even for texts ending in Z, so callers have to know that the
        // value is UTC.
        EXPECT_EQ(read.Kind(), DateTimeKind::Unspecified) << row.text;
    }
    // Forms other devices could send: an offset, three fraction digits, a
    // lower-case z, blanks around, no seconds, a day that does not exist.
    for (const char* text :
         {"", " 2024-02-29 13:14:15", "2024-02-29 13:14:15 ", "2024-02-29T13:14:15Z", "2024-02-29T13:14:15.123Z",
          "2024-02-29T13:14:15.0000001z", "2024-02-29T13:14:15.0000001+01:00", "2024-02-30 13:14:15",
          "1900-02-29 00:00:00", "0000-01-01 00:00:00", "2024-13-01 00:00:00", "2024-00-01 00:00:00",
          "2024-01-01T24:00:00.0000000Z", "2024-01-01T00:60:00.0000000Z", "2024-01-01T00:00:60.0000000Z",
          "2024-01-01T00:00:00.000000xZ", "2024-01-01X00:00:00.0000000Z",
          "29.02.2024 13:14:15", "2024-02-29 13:14", "not a stamp"})
        EXPECT_THROW(ReadChangeStamp(text), StampFormatException) << text;
    // A missing text is reported like a malformed one, not as an empty result.
    EXPECT_THROW(ReadChangeStamp(std::optional<std::string>()), StampFormatException);
}
