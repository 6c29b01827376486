#pragma once

#include "platform/core/Color.h"

#include <string_view>

namespace kelo {

// The colour of one fixed theme, whatever theme is applied.
class FixedThemeColor {
public:
    // The identifier of the theme whose colour GetColor gives: the default theme's.
    static constexpr std::string_view ThemeIdentifier = "harbour";

    // The main colour of the ThemeIdentifier theme.
    static platform::core::Color GetColor();
};

} // namespace kelo
