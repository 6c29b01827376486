/*
 * Pins the UTF-8 helpers on bytes that are whole, cut short or ill-formed. Validity is asked twice
 * per text, once for a complete text and once for a prefix that may continue; repair and
 * truncation are then held to the same idea of a whole character.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::core::Utf8;

TEST(Utf8, ValidityAllowsACutCharacterOnlyAtTheEndOfAPrefix) {
    const struct {
        std::string text;
        bool valid;
        bool validAsPrefix;
    } cases[] = {
        {"", true, true},
        {"plain ASCII", true, true},
        {"Öl 日本 🚗", true, true},
        {"cut \xE6\x97", false, true},        // the first two bytes of 日
        {"cut \xF0\x9F\x9A", false, true},    // three of 🚗's four
        {"cut \xC3", false, true},
        {"\xE6\x97 then more", false, false},  // cut in the middle is never valid
        {"lone \x80", false, false},
        {"lone \xFF", false, false},
        {"overlong \xC0\xAF", false, false},
        {"overlong \xE0\x80", false, false},   // cannot become a character
        {"surrogate \xED\xA0\x80", false, false},
        {"beyond \xF4\x90\x80\x80", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.text;
        EXPECT_EQ(Utf8::IsValid(c.text, true), c.validAsPrefix) << c.text;
    }
}

TEST(Utf8, RepairReplacesEachIllFormedSequence) {
    // EF BF BD is U+FFFD, the replacement character. A cut but well-begun sequence becomes one of
    // them, while C0 AF becomes two, since C0 cannot start a character and AF is then a stray
    // byte. The split literals keep "b" from being read as another hex digit.
    const struct {
        std::string text;
        std::string repaired;
    } cases[] = {
        {"Öl", "Öl"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"a\xE6\x97" "b", "a\xEF\xBF\xBD" "b"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"end \xF0\x9F", "end \xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Repaired(c.text), c.repaired) << c.text;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired(c.text))) << c.text;
    }
}

TEST(Utf8, TruncationEndsOnTheLastWholeCharacterThatFits) {
    // The limit counts bytes: 日 and 本 take three each, so a limit of 5 keeps 日 alone.
    const struct {
        std::string text;
        std::size_t max;
        std::string kept;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"aÖ", 3, "aÖ"},       // Ö ends exactly at the limit and stays
        {"aÖ", 2, "a"},
        {"日本", 5, "日"},
        {"🚗🚗", 7, "🚗"},
        {"", 0, ""},
        {"ab\xFF" "cd", 5, "ab"},  // never past an ill-formed byte
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::Truncated(c.text, c.max), c.kept) << c.text << " " << c.max;
}

} // namespace
