#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Colors.h"

namespace kelo {

// Fixed colours of the toolkit that themes, controls and pages use as they
// stand, the same in every theme.
struct NamedColors {
    // The see-through background of lists, flattened frames and the frameless picker style.
    static constexpr platform::core::Color NamedColorC = platform::forms::Colors::Transparent;
    // The background of the coloured form tables until a theme colours them.
    static constexpr platform::core::Color NamedColorF = platform::forms::Colors::White;
};

} // namespace kelo
