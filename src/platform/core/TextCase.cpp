/*
 * Changes the case of UTF-8 text one code point at a time: decode, map with ICU's simple case
 * mapping, encode again. The public methods reduce the culture to one flag, whether i follows
 * Turkish rules, and hand it to a shared loop; the invariant forms fix that flag at false. Nothing
 * is kept between calls.
 */
#include "platform/core/TextCase.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/core/CultureInfo.h"

namespace platform::core {
namespace {

constexpr UChar32 DottedCapitalI = 0x0130;
constexpr UChar32 DotlessSmallI = 0x0131;

bool HasTurkicI(const CultureInfo& culture) {
    const auto& language = culture.TwoLetterISOLanguageName();
    return language == "tr" || language == "az";
}

template <class Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string out;
    // A first guess only: a mapped character can take more bytes, as 'i' (one byte) does when it
    // becomes U+0130 (two bytes).
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // U8_NEXT moves i past the sequence it read, so the loop header has no increment; an
        // ill-formed sequence leaves c negative.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;
        // Case mapping yields valid code points, which always fit the buffer.
        uint8_t encoded[U8_MAX_LENGTH];
        int32_t size = 0;
        U8_APPEND_UNSAFE(encoded, size, map(c));
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(size));
    }
    return out;
}

std::string Upper(std::string_view text, bool turkic) {
    return MapCodePoints(text, [turkic](UChar32 c) {
        // The dotless U+0131 needs no case here, because ICU's simple mapping already takes it to
        // 'I'.
        if (turkic && c == 'i') return DottedCapitalI;
        return u_toupper(c);
    });
}

std::string Lower(std::string_view text, bool turkic) {
    return MapCodePoints(text, [turkic](UChar32 c) {
        // Likewise U+0130 already maps to 'i', so plain 'I' is the one exception.
        if (turkic && c == 'I') return DotlessSmallI;
        return u_tolower(c);
    });
}

} // namespace

std::string TextCase::ToUpper(std::string_view text, const CultureInfo& culture) {
    return Upper(text, HasTurkicI(culture));
}

std::string TextCase::ToLower(std::string_view text, const CultureInfo& culture) {
    return Lower(text, HasTurkicI(culture));
}

std::string TextCase::ToUpper(std::string_view text) { return ToUpper(text, CultureInfo::CurrentCulture()); }

std::string TextCase::ToLower(std::string_view text) { return ToLower(text, CultureInfo::CurrentCulture()); }

bool TextCase::LowerCaseKeepsNouns(const CultureInfo& culture) {
    const auto& language = culture.TwoLetterISOLanguageName();
    return language != "de" && language != "lb";
}

std::string TextCase::ToLowerStyle(std::string_view text, const CultureInfo& culture) {
    return LowerCaseKeepsNouns(culture) ? ToLower(text, culture) : std::string(text);
}

std::string TextCase::ToUpperInvariant(std::string_view text) { return Upper(text, false); }

std::string TextCase::ToLowerInvariant(std::string_view text) { return Lower(text, false); }

} // namespace platform::core
