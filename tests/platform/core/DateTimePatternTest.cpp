#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include "support/TimeZoneTest.h"

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform::core {
namespace {

// Tuesday, 5 March 2024, 14:07:09.1234567.
const DateTime PatternSample = DateTime(2024, 3, 5, 14, 7, 9).AddTicks(1'234'567);

constexpr const char* StampPattern = "yyyy-MM-ddTHH:mm:ss.fffffffZ";
constexpr const char* SecondsPattern = "yyyy-MM-dd HH:mm:ss";

struct FormatCase {
    DateTime value;
    const char* pattern;
    const char* expected;
};

TEST(DateTimePatternTest, CustomSpecifiersFormatLikeDotNet) {
    const DateTime early = DateTime(5, 6, 7, 0, 2, 3);
    const DateTime noon = DateTime(2009, 6, 15, 12, 0, 0).AddTicks(5'000'000);
    const FormatCase cases[] = {
        {PatternSample, "%d", "5"},
        {PatternSample, "dd", "05"},
        {PatternSample, "ddd", "Tue"},
        {PatternSample, "dddd", "Tuesday"},
        {PatternSample, "ddddd", "Tuesday"},
        {PatternSample, "%M", "3"},
        {PatternSample, "MM", "03"},
        {PatternSample, "MMM", "Mar"},
        {PatternSample, "MMMM", "March"},
        {PatternSample, "%y", "24"},
        {early, "%y", "5"},
        {PatternSample, "yy", "24"},
        {early, "yy", "05"},
        {PatternSample, "yyy", "2024"},
        {early, "yyy", "005"},
        {early, "yyyy", "0005"},
        {PatternSample, "yyyyy", "02024"},
        {PatternSample, "%h", "2"},
        {PatternSample, "hh", "02"},
        {PatternSample, "hhh", "02"},
        {early, "hh", "12"},
        {noon, "%h", "12"},
        {early, "%H", "0"},
        {PatternSample, "HH", "14"},
        {PatternSample, "%m", "7"},
        {PatternSample, "mm", "07"},
        {PatternSample, "%s", "9"},
        {PatternSample, "ss", "09"},
        {PatternSample, "%f", "1"},
        {PatternSample, "ff", "12"},
        {PatternSample, "fffffff", "1234567"},
        {early, "fff", "000"},
        {PatternSample, "%F", "1"},
        {PatternSample, "FFFFFFF", "1234567"},
        {noon, "ss.FFF", "00.5"},
        {early, "ss.FFF", "03"},   // no fraction: the dot goes too
        {early, "ss,FFF", "03,"},  // only a dot is removed
        {PatternSample, "%t", "P"},
        {early, "tt", "AM"},
        {noon, "tt", "PM"},
        {PatternSample, "h:mm tt", "2:07 PM"},
        {PatternSample, "yyyy/MM/dd HH:mm", "2024/03/05 14:07"},
        {PatternSample, "'d' dd \"M\" MM", "d 05 M 03"},
        {PatternSample, "'it''s'", "its"},
        {PatternSample, "'a\\'b'", "a'b"},
        {PatternSample, "\\d\\M\\\\", "dM\\"},
        {PatternSample, "yyyy-MM-ddTHH:mm:ss.fffffffZ", "2024-03-05T14:07:09.1234567Z"},
        {PatternSample, "yyyy-MM-dd HH:mm:ss.fffffff", "2024-03-05 14:07:09.1234567"},
        {PatternSample, "[yyyy] é dd", "[2024] é 05"},
        {PatternSample, "GMT", "G3T"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.value.ToString(c.pattern), c.expected);
    }
}

TEST(DateTimePatternTest, StandardPatternsOfTheInvariantCulture) {
    const DateTime utc = DateTime::SpecifyKind(PatternSample, DateTimeKind::Utc);
    const FormatCase cases[] = {
        {PatternSample, "d", "03/05/2024"},
        {PatternSample, "D", "Tuesday, 05 March 2024"},
        {PatternSample, "f", "Tuesday, 05 March 2024 14:07"},
        {PatternSample, "F", "Tuesday, 05 March 2024 14:07:09"},
        {PatternSample, "g", "03/05/2024 14:07"},
        {PatternSample, "G", "03/05/2024 14:07:09"},
        {PatternSample, "", "03/05/2024 14:07:09"},
        {PatternSample, "m", "March 05"},
        {PatternSample, "M", "March 05"},
        {PatternSample, "t", "14:07"},
        {PatternSample, "T", "14:07:09"},
        {PatternSample, "y", "2024 March"},
        {PatternSample, "Y", "2024 March"},
        {PatternSample, "s", "2024-03-05T14:07:09"},
        {PatternSample, "o", "2024-03-05T14:07:09.1234567"},
        {utc, "O", "2024-03-05T14:07:09.1234567Z"},
        {PatternSample, "r", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {PatternSample, "R", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {PatternSample, "u", "2024-03-05 14:07:09Z"},
        {utc, "U", "Tuesday, 05 March 2024 14:07:09"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.value.ToString(c.pattern), c.expected);
    }
}

TEST(DateTimePatternTest, MalformedPatternsThrowFormatException) {
    for (const char* pattern : {"x", "%", "\\", "'abc", "yyyy\"", "yyyy\\", "yyyy%", "%%d", "ffffffff", "FFFFFFFF"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(PatternSample.ToString(pattern), FormatException);
        EXPECT_THROW(DateTime::ParseExact("2024", pattern), FormatException);
        EXPECT_FALSE(DateTime::TryParseExact("2024", pattern).has_value());
    }
    // An empty pattern formats as "G" but parses nothing.
    EXPECT_THROW(DateTime::ParseExact("2024", ""), FormatException);
}

TEST(DateTimePatternTest, SeparatorsAndNamesComeFromTheCulture) {
    const CultureInfo de = CultureInfo::GetCultureInfo("de-DE");
    const CultureInfo ru = CultureInfo::GetCultureInfo("ru-RU");
    const CultureInfo us = CultureInfo::GetCultureInfo("en-US");
    struct Case {
        const CultureInfo& culture;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {de, "dd/MM/yyyy HH:mm", "05.03.2024 14:07"},
        {de, "d", "05.03.2024"},
        {de, "D", "Dienstag, 5. März 2024"},
        {de, "dd. MMMM yyyy", "05. März 2024"},
        {de, "d MMM", "5 März"},        // abbreviated genitive next to a day number
        {de, "MMM yyyy", "Mär 2024"},   // stand-alone without one
        {ru, "d MMMM", "5 марта"},
        {ru, "MMMM yyyy", "март 2024"},
        {ru, "dddd MMMM", "вторник март"}, // a day name is no day number
        {us, "d", "3/5/2024"},
        {us, "t", "2:07 PM"},
        {us, "G", "3/5/2024 2:07:09 PM"},
        {CultureInfo::InvariantCulture(), "dd/MM", "05/03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture.Name() + " " + c.pattern);
        EXPECT_EQ(PatternSample.ToString(c.pattern, c.culture), c.expected);
    }
    // "o", "s", "r" and "u" ignore the culture.
    EXPECT_EQ(PatternSample.ToString("o", de), "2024-03-05T14:07:09.1234567");
    EXPECT_EQ(PatternSample.ToString("r", de), "Tue, 05 Mar 2024 14:07:09 GMT");
}

// --------------------------------------------------------------- round trips

std::vector<long long> SpreadOfTicks() {
    std::vector<long long> ticks = {0,
                                    1,
                                    TimeSpan::TicksPerSecond - 1,
                                    DateTime(1999, 12, 31, 23, 59, 59).Ticks() + 9'999'999,
                                    DateTime(2024, 2, 29).Ticks(),
                                    DateTime::MaxTicks - 1,
                                    DateTime::MaxTicks};
    std::mt19937_64 random(20240229);
    std::uniform_int_distribution<long long> anyTick(0, DateTime::MaxTicks);
    for (int i = 0; i < 2000; ++i) {
        ticks.push_back(anyTick(random));
    }
    return ticks;
}

TEST(DateTimePatternTest, StampPatternsRoundTrip) {
    for (const long long ticks : SpreadOfTicks()) {
        SCOPED_TRACE(ticks);
        const DateTime value(ticks, DateTimeKind::Utc);

        const std::string stamp = value.ToString(StampPattern);
        const DateTime parsed = DateTime::ParseExact(stamp, StampPattern);
        ASSERT_EQ(parsed.Ticks(), ticks) << stamp;
        ASSERT_EQ(parsed.Kind(), DateTimeKind::Unspecified);

        const std::string stored = value.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
        ASSERT_EQ(DateTime::ParseExact(stored, "yyyy-MM-dd HH:mm:ss.fffffff").Ticks(), ticks);

        const std::string seconds = value.ToString(SecondsPattern);
        ASSERT_EQ(DateTime::ParseExact(seconds, SecondsPattern).Ticks(),
                  ticks - ticks % TimeSpan::TicksPerSecond);

        const DateTime roundTrip = DateTime::ParseExact(value.ToString("o"), "o");
        ASSERT_EQ(roundTrip.Ticks(), ticks);
        ASSERT_EQ(roundTrip.Kind(), DateTimeKind::Utc);
    }
}

TEST(DateTimePatternTest, CulturePatternsRoundTrip) {
    // The long and full patterns carry names, separators and designators.
    // In Turkish and Azerbaijani, Sunday's name starts Monday's ("Pazar",
    // "Pazartesi"): a Monday is among the values.
    for (const DateTime& value : {DateTime(2023, 11, 30, 21, 5, 9), DateTime(2024, 3, 4, 8, 15, 0)}) {
        for (const char* name : {"", "en-US", "de-DE", "fr-FR", "pt-BR", "ru-RU", "zh-Hans", "ko", "fi", "tr-TR", "az-Latn"}) {
            const CultureInfo culture = CultureInfo::GetCultureInfo(name);
            for (const char* pattern : {"F", "G", "d MMM yyyy HH:mm:ss", "dddd, d MMMM yyyy h:mm:ss tt"}) {
                SCOPED_TRACE(std::string(name) + " " + pattern);
                const std::string text = value.ToString(pattern, culture);
                EXPECT_EQ(DateTime::ParseExact(text, pattern, culture), value) << text;
            }
        }
    }
}

// ------------------------------------------------------------------- parsing

struct PatternParseCase {
    const char* text;
    const char* pattern;
    DateTime expected;
};

TEST(DateTimePatternTest, ParsesWhatThePatternDescribes) {
    const PatternParseCase cases[] = {
        {"5/3/2024", "d/M/yyyy", DateTime(2024, 3, 5)},
        {"05/03/2024", "d/M/yyyy", DateTime(2024, 3, 5)},
        {"05.03.24", "dd.MM.yy", DateTime(2024, 3, 5)},
        {"05.03.29", "dd.MM.yy", DateTime(2029, 3, 5)},
        {"05.03.30", "dd.MM.yy", DateTime(1930, 3, 5)},
        {"5.3.7", "d.M.y", DateTime(2007, 3, 5)},
        {"02024-03-05", "yyyyy-MM-dd", DateTime(2024, 3, 5)},
        {"1:05 PM", "h:mm tt", DateTime(1, 1, 1, 13, 5, 0)},
        {"12:00 AM", "hh:mm tt", DateTime(1, 1, 1, 0, 0, 0)},
        {"12:00 pm", "hh:mm tt", DateTime(1, 1, 1, 12, 0, 0)},
        {"13:00 PM", "HH:mm tt", DateTime(1, 1, 1, 13, 0, 0)}, // a designator that agrees is fine
        {"11:30 P", "hh:mm t", DateTime(1, 1, 1, 23, 30, 0)},
        {"9:30", "h:mm", DateTime(1, 1, 1, 9, 30, 0)},
        {"14:07", "HH:mm", DateTime(1, 1, 1, 14, 7, 0)},
        {"2024", "yyyy", DateTime(2024, 1, 1)},
        {"10:00:00", "HH:mm:ss.FFF", DateTime(1, 1, 1, 10, 0, 0)},
        {"10:00:00.5", "HH:mm:ss.FFF", DateTime(1, 1, 1, 10, 0, 0, 500)},
        {"10:00:00.", "HH:mm:ss.FFF", DateTime(1, 1, 1, 10, 0, 0)},
        {"at 10 o'clock", "'at' H \"o'clock\"", DateTime(1, 1, 1, 10, 0, 0)},
        {"d05", "\\dd", DateTime(1, 1, 5)},
        {"Tuesday, 05 March 2024", "D", DateTime(2024, 3, 5)},
        {"tue, 05 mar 2024 14:07:09 GMT", "r", DateTime(2024, 3, 5, 14, 7, 9)},
        {"Tue, 05 Mar 2024 14:07:09 GMT", "R", DateTime(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T14:07:09", "s", DateTime(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07:09Z", "u", DateTime(2024, 3, 5, 14, 7, 9)},
        {"03/05/2024 14:07:09", "G", DateTime(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 2024", "yyyy-MM-dd yyyy", DateTime(2024, 3, 5)},
    };
    for (const PatternParseCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        const DateTime parsed = DateTime::ParseExact(c.text, c.pattern);
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks());
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
    }
}

TEST(DateTimePatternTest, RejectsTextThatDoesNotMatchExactly) {
    const PatternParseCase cases[] = {
        {" 2024-01-01 10:00:00", SecondsPattern, {}},
        {"2024-01-01 10:00:00 ", SecondsPattern, {}},
        {"2024-01-01  10:00:00", SecondsPattern, {}},
        {"2024-01-01T10:00:00", SecondsPattern, {}},
        {"2024/01/01 10:00:00", SecondsPattern, {}},
        {"2024-01-01 10.00.00", SecondsPattern, {}},
        {"2024-01-01 10:00:00x", SecondsPattern, {}},
        {"2024-01-01 10:00", SecondsPattern, {}},
        {"2024-01-01", SecondsPattern, {}},
        {"", SecondsPattern, {}},
        {"2024-1-01 10:00:00", SecondsPattern, {}},
        {"24-01-01 10:00:00", SecondsPattern, {}},
        {"20240-01-01 10:00:00", SecondsPattern, {}},
        {"2024-13-01 10:00:00", SecondsPattern, {}},
        {"2024-00-01 10:00:00", SecondsPattern, {}},
        {"2024-02-30 10:00:00", SecondsPattern, {}},
        {"2023-02-29 10:00:00", SecondsPattern, {}},
        {"2024-01-00 10:00:00", SecondsPattern, {}},
        {"0000-01-01 00:00:00", SecondsPattern, {}},
        {"2024-01-01 24:00:00", SecondsPattern, {}},
        {"2024-01-01 10:60:00", SecondsPattern, {}},
        {"2024-01-01 10:00:60", SecondsPattern, {}},
        {"2024-01-01 +1:00:00", SecondsPattern, {}},
        {"2024-01-01T10:00:00.000000Z", StampPattern, {}},
        {"2024-01-01T10:00:00.00000000Z", StampPattern, {}},
        {"2024-01-01T10:00:00.0000000", StampPattern, {}},
        {"2024-01-01T10:00:00.0000000z", StampPattern, {}},
        {"Monday, 05 March 2024", "D", {}},
        {"13:00 AM", "HH:mm tt", {}},
        {"09:00 PM", "HH:mm tt", {}},
        {"13:00 AM", "hh:mm tt", {}},
        {"10:00 XM", "hh:mm tt", {}},
        {"05 Mrz 2024", "dd MMM yyyy", {}},
        {"2024-03-05 2025", "yyyy-MM-dd yyyy", {}},
        {"10:00:00.5", "HH:mm:ss.fff", {}},
        {"10:00:00,5", "HH:mm:ss.FFF", {}},
        {"Tue, 05 Mar 2024 14:07:09 gmt", "r", {}}, // names ignore case, literals do not
    };
    for (const PatternParseCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' / " + c.pattern);
        EXPECT_THROW(DateTime::ParseExact(c.text, c.pattern), FormatException);
        EXPECT_FALSE(DateTime::TryParseExact(c.text, c.pattern).has_value());
    }
}

TEST(DateTimePatternTest, FailureMessageNamesTextPatternAndReason) {
    try {
        DateTime::ParseExact("2024-13-01 10:00:00", SecondsPattern);
        FAIL() << "no exception";
    } catch (const FormatException& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("2024-13-01 10:00:00"), std::string::npos) << message;
        EXPECT_NE(message.find(SecondsPattern), std::string::npos) << message;
        EXPECT_NE(message.find("month 13"), std::string::npos) << message;
    }
}

TEST(DateTimePatternTest, FirstMatchingPatternWins) {
    const std::vector<std::string> stamps = {StampPattern, SecondsPattern};
    EXPECT_EQ(DateTime::ParseExact("2024-01-02T03:04:05.0000006Z", stamps),
              DateTime(2024, 1, 2, 3, 4, 5).AddTicks(6));
    EXPECT_EQ(DateTime::ParseExact("2024-01-02 03:04:05", stamps), DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_THROW(DateTime::ParseExact("2024-01-02", stamps), FormatException);
    EXPECT_FALSE(DateTime::TryParseExact("2024-01-02 03:04", stamps).has_value());

    const std::vector<std::string> ambiguous = {"MM/dd/yyyy", "dd/MM/yyyy"};
    EXPECT_EQ(DateTime::ParseExact("03/04/2024", ambiguous), DateTime(2024, 3, 4));
    EXPECT_EQ(DateTime::ParseExact("13/04/2024", ambiguous), DateTime(2024, 4, 13));

    // A malformed pattern in the list is skipped.
    const std::vector<std::string> withBad = {"'yyyy", "yyyy"};
    EXPECT_EQ(DateTime::TryParseExact("2024", withBad), DateTime(2024, 1, 1));

    const std::vector<std::string> none;
    EXPECT_THROW(DateTime::ParseExact("2024", none), FormatException);
    EXPECT_FALSE(DateTime::TryParseExact("2024", none).has_value());
}

TEST(DateTimePatternTest, OffsetsAreNotParsed) {
    for (const char* pattern : {"yyyy-MM-dd HH:mm z", "yyyy-MM-dd HH:mm zzz", "yyyy-MM-dd HH:mmK", "U"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(DateTime::ParseExact("2024-01-01 10:00", pattern), NotSupportedException);
        EXPECT_THROW(DateTime::TryParseExact("nonsense", pattern), NotSupportedException);
    }
    const std::vector<std::string> list = {SecondsPattern, "yyyy zz"};
    EXPECT_THROW(DateTime::TryParseExact("2024-01-01 10:00:00", list), NotSupportedException);

    // The round-trip pattern reads 'Z' and no suffix, but no numeric offset.
    EXPECT_EQ(DateTime::ParseExact("2024-01-01T10:00:00.0000000", "o").Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::ParseExact("2024-01-01T10:00:00.0000000Z", "O").Kind(), DateTimeKind::Utc);
    EXPECT_THROW(DateTime::ParseExact("2024-01-01T10:00:00.0000000+01:00", "o"), NotSupportedException);
    EXPECT_FALSE(DateTime::TryParseExact("2024-01-01T10:00:00.0000000Zx", "o").has_value());
}

TEST(DateTimePatternTest, ParsesCultureNamesIgnoringCase) {
    const CultureInfo de = CultureInfo::GetCultureInfo("de-DE");
    const CultureInfo ru = CultureInfo::GetCultureInfo("ru-RU");
    struct Case {
        const CultureInfo& culture;
        const char* text;
        const char* pattern;
        DateTime expected;
    };
    const Case cases[] = {
        {de, "5. März 2024", "d. MMMM yyyy", DateTime(2024, 3, 5)},
        {de, "5. märz 2024", "d. MMMM yyyy", DateTime(2024, 3, 5)},
        {de, "5. MÄRZ 2024", "d. MMMM yyyy", DateTime(2024, 3, 5)},
        {de, "Dienstag, 5. März 2024", "D", DateTime(2024, 3, 5)},
        {de, "05.03.2024", "d", DateTime(2024, 3, 5)},
        {de, "05/03/2024", "dd/MM/yyyy", DateTime(2024, 3, 5)},  // '/' also matches itself
        {de, "05.03.2024", "dd/MM/yyyy", DateTime(2024, 3, 5)},
        // "Mär" and "März" both start the text; the longer name wins.
        {de, "5. März 2024", "d. MMM yyyy", DateTime(2024, 3, 5)},
        {de, "Mär 2024", "MMM yyyy", DateTime(2024, 3, 1)},
        {de, "1. Januar 2024", "d. MMMM yyyy", DateTime(2024, 1, 1)},
        {ru, "5 марта 2024", "d MMMM yyyy", DateTime(2024, 3, 5)},
        {ru, "март 2024", "MMMM yyyy", DateTime(2024, 3, 1)},
        {ru, "5 МАРТА 2024", "d MMMM yyyy", DateTime(2024, 3, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(DateTime::ParseExact(c.text, c.pattern, c.culture), c.expected);
    }
    EXPECT_FALSE(DateTime::TryParseExact("5. March 2024", "d. MMMM yyyy", de).has_value());
    EXPECT_FALSE(DateTime::TryParseExact("5. März 2024", "d. MMMM yyyy").has_value());
}

// -------------------------------------------------------------------- offsets

using OffsetFormatTest = testsupport::TimeZoneTest;

TEST_F(OffsetFormatTest, OffsetsFollowTheKind) {
    Use("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime winter(2024, 1, 15, 12, 0, 0);
    const DateTime summer(2024, 7, 15, 12, 0, 0);
    const DateTime utc = DateTime::SpecifyKind(winter, DateTimeKind::Utc);
    const DateTime local = DateTime::SpecifyKind(summer, DateTimeKind::Local);
    const FormatCase cases[] = {
        {winter, "%z", "+1"},
        {winter, "zz", "+01"},
        {winter, "zzz", "+01:00"},
        {summer, "zzz", "+02:00"},
        {utc, "zzz", "+00:00"},
        {winter, "%K", ""},
        {utc, "%K", "Z"},
        {local, "%K", "+02:00"},
        {local, "KK", "+02:00+02:00"},
        {local, "o", "2024-07-15T12:00:00.0000000+02:00"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.value.ToString(c.pattern), c.expected);
    }
    Use("<-0530>5:30");
    EXPECT_EQ(winter.ToString("zzz"), "-05:30");
    EXPECT_EQ(winter.ToString("%z"), "-5");
    // "U" shows the value in UTC.
    EXPECT_EQ(winter.ToString("U"), "Monday, 15 January 2024 17:30:00");
}

} // namespace
} // namespace platform::core
