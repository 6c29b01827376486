/*
 * Checks the palette table: which themes share a value, that the entries after the first are
 * colours, how names, numbers and identifiers map to each other, and which numbers are refused.
 * Themes and parameters count from 1 but the returned lists are indexed from 0, hence the "- 1"
 * throughout. The expected sharing is written as one letter pattern per parameter and is compared
 * twice, with the raw texts and with the parsed colours.
 */
#include "platform/core/Color.h"
#include "platform/core/Errors.h"
#include "platform/forms/Colors.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ThemePalettes.h"
#include "support/EqualityClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using kelo::AppConstants;
using kelo::ThemePalettes;
using platform::core::ArgumentOutOfRangeException;
using platform::core::Color;
using platform::forms::Colors;
using testsupport::EqualityClasses;

// For each parameter, which of the themes 1 to 8 pass the same text: equal
// letters for equal texts, different letters for different texts. The style
// builder and the pages rely on these equalities.
constexpr std::string_view ParameterClasses[ThemePalettes::ParameterCount] = {
    /*  1 */ "abcdefgh", "abcdefgh", "abbccccc", "abccdecb", "aabcdefa", "abcccccd",
    /*  7 */ "abcdefgh", "abccdcbb", "abcdeabf", "abcaacaa", "abbbbbbb", "abbbbbbb",
    /* 13 */ "abccdedb", "abccbddb", "abbbbbbb", "abbbbcbb", "abbbbbbb", "abbbbbbb",
    /* 19 */ "abcccccb", "abbbbbbb", "abbbbbbb", "abcdbefb", "abcdefgh", "abbbbcbb",
    /* 25 */ "abbbbbbb", "abcdefgh", "abaaaaab", "abcdbebb", "aaaaaaaa", "abccdefg",
    /* 31 */ "aabcdefa", "aabbcbda", "abcdefgh", "abaacaaa", "abbbbbbb", "aaaaaaab",
    /* 37 */ "abaaaaab", "abbbbbbb", "abcdefgh", "abbbbbbb", "abbbbbbb", "abbbbbbb",
    /* 43 */ "aaaaaaaa", "abbbbbbb", "aaaaaaaa", "abbbbbbb", "abbbbbbb", "abacacaa",
    /* 49 */ "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "abbbbbbb", "aaaaaaaa", "aaaaaaaa",
    /* 55 */ "aaaaaaaa", "aaaaaaaa", "abbbbbbb", "abcddecb", "abcdefgh", "abcdbefg",
    /* 61 */ "abbbbabb", "abcdefeb", "abcdefgh", "abbbbbbb", "aaaaaaaa", "abcdefgh",
    /* 67 */ "aabcdeaa", "aaaaaaaa", "aaaaaaaa", "aabbabba", "aabaacaa", "aaaaaaaa",
    /* 73 */ "abccbccc", "abcaaadd", "aabbccbc", "abcdeada", "aaaaaaaa", "abcdcdcc",
    /* 79 */ "abaacaac", "aaaaaaaa", "aaaaaaba", "abacaaad", "abaaccaa", "ababbbbb",
    /* 85 */ "abaaaaab", "abcdefcb", "abaaaaac", "aabbcbbd", "abcdbefb", "aabbbbba",
    /* 91 */ "abbbbbbc",
};

// Element 0 holds theme 1, so the position in the result is the position of the theme's letter in
// a pattern.
std::vector<ThemePalettes::Parameters> AllThemes() {
    std::vector<ThemePalettes::Parameters> themes;
    for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme) themes.push_back(ThemePalettes::ForTheme(theme));
    return themes;
}

// Turns the table round: for one parameter it gathers the text of every theme and reduces them to
// a pattern. Parameter 3, "abbccccc", says that theme 1 stands alone, 2 and 3 share a text, and 4
// to 8 share another.
TEST(ThemePalettesTest, EveryParameterKeepsItsEqualityClasses) {
    const auto themes = AllThemes();
    for (int number = 1; number <= ThemePalettes::ParameterCount; ++number) {
        std::vector<std::string> texts;
        for (const auto& parameters : themes) texts.push_back(parameters[number - 1]);
        EXPECT_EQ(EqualityClasses(texts), ParameterClasses[number - 1]) << "parameter " << number;
    }
}

TEST(ThemePalettesTest, ColourParametersAreColoursThatDifferWhereTheirTextsDiffer) {
    // Two texts of one colour ("#fff", "#FFFFFFFF") would keep the classes
    // of the texts but not give the themes different looks.
    const auto themes = AllThemes();
    // Starts at 2 because parameter 1 is the theme's identifier, not a colour.
    for (int number = 2; number <= ThemePalettes::ParameterCount; ++number) {
        std::vector<std::string> colours;
        for (std::size_t theme = 0; theme < themes.size(); ++theme) {
            const auto& text = themes[theme][number - 1];
            const auto colour = Color::TryParse(text);
            EXPECT_TRUE(colour) << "theme " << theme + 1 << ", parameter " << number << ": '" << text << "'";
            // ToHex brings different spellings of one colour to the same text. A text that is no
            // colour is kept as it is, so the list stays complete and the letters of the other
            // themes do not shift.
            colours.push_back(colour ? colour->ToHex() : text);
        }
        EXPECT_EQ(EqualityClasses(colours), ParameterClasses[number - 1]) << "parameter " << number;
    }
    // These two stand outside the numbered parameters, so the loop above does not reach them.
    EXPECT_TRUE(Color::TryParse(ThemePalettes::FixedColorText1));
    EXPECT_TRUE(Color::TryParse(ThemePalettes::FixedColorText2));
}

TEST(ThemePalettesTest, TextsFromNamedColoursAreTheirHexTexts) {
    struct Case {
        int theme;
        int number;
        Color colour;
    };
    // Themes 1, 2 and 8 are the ones that share the letter "a" in the pattern of parameter 90,
    // "aabbbbba".
    const Case cases[] = {
        {1, 90, Colors::Gray}, {2, 90, Colors::Gray}, {8, 90, Colors::Gray},
    };
    for (const auto& c : cases) {
        // The text itself must match, not just the colour, and both ways of reading it must agree:
        // Parameter(1, 90) and ForTheme(1)[89] are the same entry.
        EXPECT_EQ(ThemePalettes::Parameter(c.theme, c.number), c.colour.ToHex())
            << "theme " << c.theme << ", parameter " << c.number;
        EXPECT_EQ(ThemePalettes::ForTheme(c.theme)[c.number - 1], c.colour.ToHex());
    }
}

TEST(ThemePalettesTest, ThemesAreNumberedInCatalogueOrderWithLowerCaseIdentifiers) {
    // The order is what is tested: a name's place in this list, plus 1, must be its theme number.
    const std::string_view names[] = {AppConstants::DefaultThemeName, AppConstants::ThemeName2,
                                      AppConstants::ThemeName3,       AppConstants::ThemeName4,
                                      AppConstants::ThemeName5,       AppConstants::ThemeName6,
                                      AppConstants::ThemeName7,       AppConstants::ThemeName8};
    for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme) {
        const auto name = names[theme - 1];
        EXPECT_EQ(ThemePalettes::DisplayName(theme), name);
        // Together with the line above this is a round trip from number to name and back.
        EXPECT_EQ(ThemePalettes::ThemeNumber(name), theme);

        const auto identifier = ThemePalettes::ForTheme(theme)[0];
        EXPECT_EQ(identifier, ThemePalettes::IdentifierOf(name));
        EXPECT_EQ(identifier.size(), name.size());
        EXPECT_EQ(identifier.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << identifier;
        // The catalogue knows its themes by exact name only.
        if (identifier != name) {
            // Skipped for a name that is already in lower case, since it equals its identifier and
            // is rightly found.
            EXPECT_EQ(ThemePalettes::ThemeNumber(identifier), std::nullopt);
        }
    }
    EXPECT_EQ(ThemePalettes::ThemeNumber(""), std::nullopt);
    // Names are not trimmed, so one trailing space is enough to miss. An unknown name gives an
    // empty result, whereas a number out of range throws.
    EXPECT_EQ(ThemePalettes::ThemeNumber(std::string(AppConstants::ThemeName5) + " "), std::nullopt);
}

TEST(ThemePalettesTest, IdentifiersLowerCaseTheWholeName) {
    EXPECT_EQ(ThemePalettes::IdentifierOf("Deep Blue 2"), "deep blue 2");
    // Lower-casing has to reach beyond ASCII: the UTF-8 bytes C3 84 become C3 A4. The hex escape
    // ends only because R and r are no hex digits; a letter from A to F in that place would be
    // read as part of it.
    EXPECT_EQ(ThemePalettes::IdentifierOf("\xC3\x84RGER"), "\xC3\xA4rger"); // ÄRGER
    EXPECT_EQ(ThemePalettes::IdentifierOf(""), "");
}

TEST(ThemePalettesTest, OnlyThemesTwoAndEightHaveDarkPages) {
    // Weights the channels, each from 0 to 1, by how bright they look. White gives 1, black 0 and
    // #333333 gives 0.2, which counts as dark below the limit of 0.5.
    auto luminance = [](const Color& c) { return 0.2126 * c.R() + 0.7152 * c.G() + 0.0722 * c.B(); };
    for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme) {
        const bool dark = theme == 2 || theme == 8;
        for (int number : {2, 23, 33}) { // page, list page and editor backgrounds
            const auto background = Color::Parse(ThemePalettes::Parameter(theme, number));
            // Compares two truth values, so a light background in theme 2 or 8 fails just as a
            // dark one in any other theme does.
            EXPECT_EQ(luminance(background) < 0.5, dark) << "theme " << theme << ", parameter " << number;
        }
    }
}

TEST(ThemePalettesTest, RefusesNumbersOutsideTheCatalogueAndTheParameterList) {
    // The values just outside both ends, 0 and ThemeCount + 1, and a negative one. Parameter is
    // called with the valid number 2, so only the theme can be the reason for the exception.
    for (int theme : {0, -1, ThemePalettes::ThemeCount + 1}) {
        EXPECT_THROW((void)ThemePalettes::ForTheme(theme), ArgumentOutOfRangeException) << theme;
        EXPECT_THROW((void)ThemePalettes::DisplayName(theme), ArgumentOutOfRangeException) << theme;
        EXPECT_THROW((void)ThemePalettes::Parameter(theme, 2), ArgumentOutOfRangeException) << theme;
    }
    // Here the theme is valid and the parameter number is not. Number 0 matters because it would
    // otherwise turn into index -1.
    for (int number : {0, ThemePalettes::ParameterCount + 1})
        EXPECT_THROW((void)ThemePalettes::Parameter(1, number), ArgumentOutOfRangeException) << number;
}

} // namespace
