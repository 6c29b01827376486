#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::core {

// Checks and repairs UTF-8 that comes from outside (file names, file heads).
class Utf8 {
public:
    // True when text is well-formed UTF-8. With mayBeCut, text may end in the
    // first bytes of a character, as a prefix of a longer text can.
    static bool IsValid(std::string_view text, bool mayBeCut = false);

    // The text with each ill-formed sequence replaced by U+FFFD.
    static std::string Repaired(std::string_view text);

    // The longest start of well-formed text that has at most maxBytes bytes
    // and ends on a character boundary.
    static std::string_view Truncated(std::string_view text, std::size_t maxBytes);
};

} // namespace platform::core
