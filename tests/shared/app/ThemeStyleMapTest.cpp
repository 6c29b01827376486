/*
 * Checks the colours, texts and image name that ThemeStyleMap answers for the remembered theme
 * name. Its functions take no theme, so the stored preference is the state that connects
 * everything: LooksWith writes a name there, and CurrentLooks gathers the answers into one
 * comparable value. A Looks therefore describes the name stored last before it was taken. The
 * tests compare such snapshots with the palettes, with each other and with those of the default
 * theme.
 */
#include "platform/core/Color.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Preferences.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleMap.h"
#include "support/EqualityClasses.h"
#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kelo::AppConstants;
using kelo::ThemePalettes;
using kelo::ThemeStyleMap;
using platform::core::Color;
using platform::forms::Colors;
using platform::forms::Preferences;
using testsupport::EqualityClasses;

// Everything the style map answers, colours as hex texts.
struct Looks {
    std::string GroupColor;
    std::string AlternateBackground;
    std::string FrameBackground;
    std::string GroupImage;
    std::string TextA;
    std::string ChartFirst;
    std::string ChartSecond;
    // The one answer that can be absent; the optional keeps a missing text apart from an empty
    // one.
    std::optional<std::string> TextB;
    std::string NamedColor;

    // Compares all members, so a new member takes part at once. It also has to be filled in
    // CurrentLooks and should be printed below, or a mismatch would not show in the failure
    // message.
    bool operator==(const Looks&) const = default;
};

// GoogleTest finds this operator and uses it to print both sides of a failed comparison in
// readable form.
std::ostream& operator<<(std::ostream& out, const Looks& looks) {
    return out << "{" << looks.GroupColor << ", " << looks.AlternateBackground << ", " << looks.FrameBackground
               << ", " << looks.GroupImage << ", " << looks.TextA << ", " << looks.ChartFirst << ", "
               << looks.ChartSecond << ", " << looks.TextB.value_or("(none)") << ", " << looks.NamedColor << "}";
}

// Copies the answers into strings of its own, so a snapshot keeps its content when a test later
// remembers another name.
Looks CurrentLooks() {
    const auto chart = ThemeStyleMap::ChartColorPair();
    const auto textB = ThemeStyleMap::ThemeTextB();
    return Looks{ThemeStyleMap::GroupColor().ToHex(),
                 ThemeStyleMap::AlternateBackgroundColor().ToHex(),
                 ThemeStyleMap::FrameBackgroundColor().ToHex(),
                 std::string(ThemeStyleMap::GroupImageName()),
                 std::string(ThemeStyleMap::ThemeTextA()),
                 chart.First,
                 chart.Second,
                 textB ? std::optional<std::string>(*textB) : std::nullopt,
                 ThemeStyleMap::NamedThemeColor().ToHex()};
}

// Parsing and formatting again brings the parameter to the same notation as the colours in Looks,
// so differences in spelling do not matter.
std::string Hex(int theme, int number) { return Color::Parse(ThemePalettes::Parameter(theme, number)).ToHex(); }

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

class ThemeStyleMapTest : public testsupport::PersonalFolderTest {
protected:
    // The name must be stored before the answers are read. It stays remembered afterwards, and
    // some tests rely on that.
    static Looks LooksWith(std::string_view remembered) {
        Preferences::Set(AppConstants::ThemePreferenceKey, remembered);
        return CurrentLooks();
    }

    // The result for a theme is at index theme - 1. The last theme remains the remembered one.
    static std::vector<Looks> LooksOfAllThemes() {
        std::vector<Looks> all;
        for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme)
            all.push_back(LooksWith(ThemePalettes::DisplayName(theme)));
        return all;
    }
};

TEST_F(ThemeStyleMapTest, EachThemeGivesItsOwnLooks) {
    const auto all = LooksOfAllThemes();
    // Six themes use their parameter 2. Theme 2 uses parameter 33 instead, and theme 3 a named
    // colour that is not taken from its parameters.
    const std::string alternateBackgrounds[] = {
        Hex(1, 2), Hex(2, 33), Colors::Honeydew.ToHex(), Hex(4, 2),
        Hex(5, 2), Hex(6, 2),  Hex(7, 2),                        Hex(8, 2),
    };
    const Color grey = Color::FromRgb(87, 85, 86);
    const Color namedColors[] = {
        Colors::SteelBlue, Colors::SteelBlue,       grey, Color::FromRgb(49, 44, 50),
        grey,                     Color::FromRgb(146, 132, 122), grey, Colors::SteelBlue,
    };
    for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme) {
        SCOPED_TRACE(theme);
        const auto& looks = all[theme - 1];
        EXPECT_EQ(looks.AlternateBackground, alternateBackgrounds[theme - 1]);
        EXPECT_EQ(looks.FrameBackground, Hex(theme, 22));
        // The texts the theme stores for the chart series and the chart texts.
        EXPECT_EQ(looks.ChartFirst, ThemePalettes::Parameter(theme, 62));
        // The pair runs against the parameter numbers: the first series has 62 and the second 61.
        EXPECT_EQ(looks.ChartSecond, ThemePalettes::Parameter(theme, 61));
        EXPECT_EQ(looks.NamedColor, namedColors[theme - 1].ToHex());
    }

    // Turns one member of the eight snapshots into a pattern in which equal values share a letter.
    // "abaaaaab" says that themes 2 and 8 agree and that the other six agree on a different value.
    // Collecting optionals lets the same lambda take TextB and the plain string members.
    auto classesOf = [&](auto member) {
        std::vector<std::optional<std::string>> values;
        for (const auto& looks : all) values.push_back(looks.*member);
        return EqualityClasses(values);
    };
    // The two dark themes share a group look apart from the other six.
    EXPECT_EQ(classesOf(&Looks::GroupColor), "abaaaaab");
    EXPECT_EQ(classesOf(&Looks::GroupImage), "abaaaaab");
    // Themes 1, 5 and 7 share one text, themes 2, 3 and 8 another; themes 4 and 6 each have their
    // own.
    EXPECT_EQ(classesOf(&Looks::TextA), "abbcadab");
    // Only themes 2 and 8 share this text. Absent values would also form a class, so the pattern
    // alone does not prove that a text exists, hence the loop below.
    EXPECT_EQ(classesOf(&Looks::TextB), "abcdefgb");
    for (const auto& looks : all) EXPECT_TRUE(looks.TextB.has_value());
}

TEST_F(ThemeStyleMapTest, WithNothingRememberedGivesTheDefaultTheme) {
    EXPECT_EQ(ThemeStyleMap::CurrentThemeName(), AppConstants::DefaultThemeName);
    // Taken before LooksWith is called, because that call stores a name and ends the state under
    // test.
    const auto looks = CurrentLooks();
    EXPECT_EQ(looks, LooksWith(AppConstants::DefaultThemeName));
}

TEST_F(ThemeStyleMapTest, NamesOfNoThemeGetTheDefaultThemesLooksWithoutTextB) {
    // The catalogue applies the default theme for such a name, so the looks
    // must match it; ThemeTextB alone says that no theme was chosen.
    auto expected = LooksWith(AppConstants::DefaultThemeName);
    expected.TextB.reset();
    // The last two are near misses, a known name with a leading blank and one with an additional
    // letter. They show that names are neither trimmed nor matched by their beginning.
    const std::string names[] = {"", "Ocean", std::string(" ").append(AppConstants::ThemeName2),
                                 std::string(AppConstants::ThemeName2) + "x"};
    for (const auto& name : names) {
        SCOPED_TRACE("'" + name + "'");
        EXPECT_EQ(LooksWith(name), expected);
        // LooksWith has just stored the name. It comes back unchanged, although the looks are
        // those of the default theme.
        EXPECT_EQ(ThemeStyleMap::CurrentThemeName(), name);
    }
}

TEST_F(ThemeStyleMapTest, LetterCaseOfTheRememberedNameDoesNotMatter) {
    const auto all = LooksOfAllThemes();
    for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme) {
        const auto name = ThemePalettes::DisplayName(theme);
        for (const auto& variant : {Upper(name), ThemePalettes::IdentifierOf(name)}) {
            SCOPED_TRACE(variant);
            // The comparison includes TextB, so a variant has to count as a chosen theme and not
            // just fall back to similar looks.
            EXPECT_EQ(LooksWith(variant), all[theme - 1]);
        }
    }
}

} // namespace
