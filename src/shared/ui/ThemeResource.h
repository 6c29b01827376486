#pragma once

#include "platform/forms/Builder.h"

#include <string>
#include <string_view>

namespace kelo {

// A theme key as a dynamic resource of a page built in code, so that the
// element restyles when the theme changes.
inline platform::forms::build::DynamicResource ThemeResource(std::string_view key) {
    return platform::forms::build::DynamicResource{std::string(key)};
}

} // namespace kelo
