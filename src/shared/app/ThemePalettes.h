#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelo {

// The value texts of the eight colour themes, numbered 1 to 8 in catalogue
// order (theme 1 is the default), in the order the style builder takes them:
// parameter 1 is the theme's identifier, parameters 2 to 91 are colour texts.
class ThemePalettes {
public:
    static constexpr int ThemeCount = 8;
    static constexpr int ParameterCount = 91;

    // Element 0 holds parameter 1.
    using Parameters = std::array<std::string, ParameterCount>;

    // Colour texts that are the same in every theme: the unselected tab-bar
    // colour and the text colour of the picker controls.
    static constexpr std::string_view FixedColorText1 = "#6C6C70";
    static constexpr std::string_view FixedColorText2 = "#A0A4AB";

    // The display name of a theme (the AppConstants theme names).
    // ArgumentOutOfRangeException unless 1 <= theme <= ThemeCount.
    static std::string_view DisplayName(int theme);

    // The theme with exactly this display name (letter case counts).
    static std::optional<int> ThemeNumber(std::string_view displayName);

    // The lower-case form of a theme name; a theme's identifier is that of
    // its display name.
    static std::string IdentifierOf(std::string_view name);

    // All parameters of a theme. The few texts taken from platform named
    // colours are their hex texts. ArgumentOutOfRangeException for a theme
    // outside 1 to ThemeCount.
    static Parameters ForTheme(int theme);

    // One parameter, 1 to ParameterCount, of a theme.
    static std::string Parameter(int theme, int number);
};

} // namespace kelo
