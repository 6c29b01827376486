/*
 * Answers questions about the look of the remembered theme by turning its name into a theme
 * number, then reading a palette parameter, a table here or a switch on that number. SelectedTheme
 * may come back empty, while LookTheme turns that into theme 1 and so stays within 1 to 8. The
 * tables rely on this range, as they are indexed with the number minus one and no further check.
 */
#include "shared/app/ThemeStyleMap.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Preferences.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ChartCardText.h"
#include "shared/app/ThemePalettes.h"

#include <array>

namespace kelo {

using platform::core::Color;
using platform::forms::Colors;

namespace {

constexpr int DefaultTheme = 1;

constexpr std::string_view GroupColorTextA = "#E3EAF3";
constexpr std::string_view GroupColorTextB = "#2A3442";

constexpr std::string_view GroupImageA = "group_header_light.png";
constexpr std::string_view GroupImageB = "group_header_dark.png";

constexpr std::string_view TextA_a = "tone-standard";
constexpr std::string_view TextA_b = "tone-deep";
constexpr std::string_view TextA_c = "tone-warm";
constexpr std::string_view TextA_d = "tone-vivid";

// Themes 1 to 8.
constexpr std::array<std::string_view, ThemePalettes::ThemeCount> TextsA = {
    TextA_a, TextA_b, TextA_b, TextA_c, TextA_a, TextA_d, TextA_a, TextA_b,
};

// Themes 1 to 8; the two dark themes share one.
constexpr std::array<std::string_view, ThemePalettes::ThemeCount> TextsB = {
    "style-blue", "style-night", "style-green", "style-orange", "style-violet", "style-red", "style-teal",
    "style-night",
};

// The theme whose identifier is the lower-case remembered name, if any.
std::optional<int> SelectedTheme() {
    // Both sides are lower-cased before comparing, because ThemePalettes::ThemeNumber would reject
    // a name that differs only in letter case.
    const auto identifier = ThemePalettes::IdentifierOf(ThemeStyleMap::CurrentThemeName());
    for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme)
        if (identifier == ThemePalettes::IdentifierOf(ThemePalettes::DisplayName(theme))) return theme;
    return std::nullopt;
}

// The theme whose looks to give: an unknown name gets the default theme's,
// as the catalogue applies the default theme for it.
int LookTheme() { return SelectedTheme().value_or(DefaultTheme); }

// These numbers must agree with the entries of TextsB that share one text, the second and the
// eighth.
bool IsDarkGroup(int theme) { return theme == 2 || theme == 8; }

Color ParameterColor(int theme, int number) { return Color::Parse(ThemePalettes::Parameter(theme, number)); }

} // namespace

std::string ThemeStyleMap::CurrentThemeName() {
    return platform::forms::Preferences::Get(AppConstants::ThemePreferenceKey, AppConstants::DefaultThemeName);
}

Color ThemeStyleMap::GroupColor() {
    return Color::Parse(IsDarkGroup(LookTheme()) ? GroupColorTextB : GroupColorTextA);
}

// Theme 2 takes parameter 33, its editor page background, but theme 8, though also dark, takes
// parameter 2 like the rest.
Color ThemeStyleMap::AlternateBackgroundColor() {
    switch (const int theme = LookTheme()) {
    case 2: return ParameterColor(2, 33);
    case 3: return Colors::Honeydew;
    default: return ParameterColor(theme, 2);
    }
}

Color ThemeStyleMap::TextColor() { return ParameterColor(LookTheme(), 87); }

// The style builder gives FrameStyle039 the same parameter, so frames coloured from here match the
// row cards.
Color ThemeStyleMap::FrameBackgroundColor() { return ParameterColor(LookTheme(), 22); }

std::string_view ThemeStyleMap::GroupImageName() { return IsDarkGroup(LookTheme()) ? GroupImageB : GroupImageA; }

std::string_view ThemeStyleMap::LightGroupImageName() { return GroupImageA; }

// Theme 4, for example, reads element 3, "tone-warm".
std::string_view ThemeStyleMap::ThemeTextA() { return TextsA[LookTheme() - 1]; }

ColorTextPair ThemeStyleMap::ChartColorPair() {
    const int theme = LookTheme();
    // The higher parameter comes first: 62 is the series colour, 61 the text colour that
    // ChartCardTextColor takes as Second.
    return {ThemePalettes::Parameter(theme, 62), ThemePalettes::Parameter(theme, 61)};
}

std::string ThemeStyleMap::ChartCardTextColor() {
    return chartcard::ReadableText(Color::Parse(ChartColorPair().Second), ThemePalettes::ForTheme(LookTheme())).ToHex();
}

std::optional<std::string_view> ThemeStyleMap::ThemeTextB() {
    // LookTheme would not do here, since an unknown name would then give "style-blue" instead of
    // an empty result.
    const auto theme = SelectedTheme();
    if (!theme) return std::nullopt;
    return TextsB[*theme - 1];
}

Color ThemeStyleMap::NamedThemeColor() {
    switch (LookTheme()) {
    case 3:
    case 5:
    case 7: return Color::FromRgb(87, 85, 86);
    case 4: return Color::FromRgb(49, 44, 50);
    case 6: return Color::FromRgb(146, 132, 122);
    // Reached by themes 1, 2 and 8, and so by unknown names too.
    default: return Colors::SteelBlue;
    }
}

} // namespace kelo
