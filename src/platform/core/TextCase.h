#pragma once

#include <string>
#include <string_view>

namespace platform::core {

class CultureInfo;

// Upper and lower case of UTF-8 text, as .NET's ToUpper and ToLower: each
// code point maps to one code point (simple Unicode case mapping, so "ß"
// stays "ß" and the length in code points is kept), with the dotted and
// dotless i of Turkish and Azerbaijani cultures. Bytes that are not UTF-8
// become U+FFFD.
class TextCase {
public:
    static std::string ToUpper(std::string_view text, const CultureInfo& culture);
    static std::string ToLower(std::string_view text, const CultureInfo& culture);
    // In the current culture.
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    static std::string ToUpperInvariant(std::string_view text);

    // Whether a text of the culture's language keeps its sense in lower
    // case: not where nouns are written with a capital (German,
    // Luxembourgish), where "Fahrzeug" must never become "fahrzeug".
    static bool LowerCaseKeepsNouns(const CultureInfo& culture);
    // ToLower for a text whose lower case is a matter of style (a
    // placeholder, a caption): the text as it stands where the language's
    // nouns would not survive it.
    static std::string ToLowerStyle(std::string_view text, const CultureInfo& culture);
    static std::string ToLowerInvariant(std::string_view text);
};

} // namespace platform::core
