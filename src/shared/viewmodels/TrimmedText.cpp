/*
 * Cuts spaces, tabs and line breaks from both ends of a text; a blank text comes back empty, not
 * missing.
 */
#include "shared/viewmodels/TrimmedText.h"

namespace kelo {

std::optional<std::string> TrimmedText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    constexpr const char* whiteSpace = " \t\n\r\f\v";
    const auto first = text->find_first_not_of(whiteSpace);
    if (first == std::string::npos) return std::string();
    const auto last = text->find_last_not_of(whiteSpace);
    return text->substr(first, last - first + 1);
}

} // namespace kelo
