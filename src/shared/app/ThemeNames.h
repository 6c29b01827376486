#pragma once

#include <string>
#include <string_view>

namespace kelo {

// The name of a theme in the language of the texts, for the key the theme is
// stored and applied under. The key itself stays what is stored; a key the
// application does not know shows as it is.
std::string ThemeDisplayName(std::string_view key);

} // namespace kelo
