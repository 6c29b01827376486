#pragma once

#include "platform/core/Color.h"
#include "platform/forms/TypeConversion.h"

#include <optional>
#include <string_view>

namespace platform::forms {

// The toolkit's fixed colours.
struct Colors {
    // "No colour set": the platform presentation uses its own colour.
    static constexpr core::Color Default{-1, -1, -1, -1};
    static constexpr core::Color Transparent{1, 1, 1, 0};
    static constexpr core::Color Black{0, 0, 0};
    static constexpr core::Color White{1, 1, 1};
    static constexpr core::Color Gray{128 / 255.0, 128 / 255.0, 128 / 255.0};
    static constexpr core::Color LightGray{211 / 255.0, 211 / 255.0, 211 / 255.0};
    static constexpr core::Color DarkGray{169 / 255.0, 169 / 255.0, 169 / 255.0};
    static constexpr core::Color Red{1, 0, 0};
    static constexpr core::Color Green{0, 128 / 255.0, 0};
    static constexpr core::Color Blue{0, 0, 1};
    static constexpr core::Color LightBlue{173 / 255.0, 216 / 255.0, 230 / 255.0};
    static constexpr core::Color SteelBlue{70 / 255.0, 130 / 255.0, 180 / 255.0};
    static constexpr core::Color Honeydew{240 / 255.0, 1, 240 / 255.0};

    // One of the colours above by its name, in any letter case.
    static std::optional<core::Color> FromName(std::string_view name);
};

} // namespace platform::forms
