#include "platform/core/Utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace platform::core {

namespace {

// Each character of text, with -1 for an ill-formed sequence; U8_NEXT
// consumes the longest start of a well-formed sequence, so a character cut
// at the end of the text is one ill-formed sequence that reaches the end.
template <class Visit>
void EachCharacter(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        const auto start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (!visit(c, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)),
                   i == length))
            return;
    }
}

} // namespace

bool Utf8::IsValid(std::string_view text, bool mayBeCut) {
    bool valid = true;
    EachCharacter(text, [&](UChar32 c, std::string_view bytes, bool last) {
        // A lone continuation byte or a byte that leads no character is never
        // the start of a cut character.
        const auto lead = static_cast<std::uint8_t>(bytes.front());
        valid = c >= 0 || (mayBeCut && last && lead >= 0xC2 && lead <= 0xF4);
        return valid;
    });
    return valid;
}

std::string Utf8::Repaired(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    EachCharacter(text, [&](UChar32 c, std::string_view bytes, bool) {
        repaired.append(c >= 0 ? bytes : std::string_view("\xEF\xBF\xBD"));
        return true;
    });
    return repaired;
}

std::string_view Utf8::Truncated(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    EachCharacter(text, [&](UChar32 c, std::string_view bytes, bool) {
        if (c < 0 || end + bytes.size() > maxBytes) return false;
        end += bytes.size();
        return true;
    });
    return text.substr(0, end);
}

} // namespace platform::core
