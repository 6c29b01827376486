#pragma once

#include "platform/core/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelo {

// The two chart colour texts of a theme: the series colour and the colour of
// the chart's texts.
struct ColorTextPair {
    std::string First;
    std::string Second;
};

// Looks of the chosen theme that the resource dictionary does not carry.
// Every call reads the remembered theme name again. The name selects a theme
// when it equals a theme's display name in any letter case; any other name
// gets the looks of the default theme (theme 1), which is also the theme the
// catalogue applies for it. Colours are converted from their texts on every
// call.
class ThemeStyleMap {
public:
    // The remembered theme name, or DefaultThemeName when none is remembered.
    static std::string CurrentThemeName();

    // Header colour of grouped lists: one for the two dark themes, one for
    // the others.
    static platform::core::Color GroupColor();
    static platform::core::Color AlternateBackgroundColor();
    static platform::core::Color FrameBackgroundColor();
    // Header image of grouped lists, split like GroupColor.
    static std::string_view GroupImageName();
    // The header image of every theme but the two dark ones.
    static std::string_view LightGroupImageName();
    static std::string_view ThemeTextA();
    // A new pair on every call: the theme's chart series and chart text colours.
    static ColorTextPair ChartColorPair();
    // The chart text colour of the pair as it reads on the statistics cards.
    static std::string ChartCardTextColor();
    // Empty when the remembered name selects no theme.
    static std::optional<std::string_view> ThemeTextB();
    static platform::core::Color NamedThemeColor();
    // The theme's text colour: that of its cell labels.
    static platform::core::Color TextColor();
};

} // namespace kelo
