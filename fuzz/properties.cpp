// The properties files of the localised texts.

#include "FuzzCheck.h"

#include "shared/app/PropertiesFormat.h"

#include "platform/core/Errors.h"

#include <cstdio>
#include <set>

using kelo::fuzz::Require;

namespace {

// A text escaped so that the reader gives it back unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (const char c = text[i]) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\f': out += "\\u000C"; break;
        case ' ': out += i == 0 ? "\\ " : " "; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::pair<std::string, std::string>> pairs;
    try {
        pairs = kelo::ParseProperties(kelo::fuzz::AsText(data, size));
    } catch (const platform::core::FormatException&) {
        return 0;
    }

    // Keys are trimmed, not empty and given once; writing the pairs out again
    // reads back the same pairs. The leading byte-order mark keeps a key that
    // starts with one.
    std::set<std::string> keys;
    std::string written = "\xEF\xBB\xBF";
    for (const auto& [key, text] : pairs) {
        Require(!key.empty() && keys.insert(key).second, "an empty or repeated key", key);
        Require(key.find('=') == std::string::npos, "a key holds '='", key);
        // Keys are not unescaped: a key that would start a comment line can
        // only follow a lone continuation backslash.
        if (key.front() == '#' || key.front() == '!') written += "\\\n";
        written += key + " = " + Escaped(text) + "\n";
    }
    decltype(pairs) again;
    try {
        again = kelo::ParseProperties(written);
    } catch (const platform::core::FormatException& error) {
        Require(false, "written texts cannot be read", error.what());
    }
    Require(again == pairs, "written texts read back otherwise", written);
    return 0;
}
