#pragma once

#include <optional>
#include <string>

namespace kelo {

// The text without white space at either end, as the editors store what
// the owner typed; a missing text stays missing.
std::optional<std::string> TrimmedText(const std::optional<std::string>& text);

} // namespace kelo
