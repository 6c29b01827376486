#include "shared/app/PropertiesFormat.h"

#include "platform/core/Errors.h"

#include <cstdint>
#include <unordered_set>

namespace kelo {

namespace {

using platform::core::FormatException;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimLeadingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

[[noreturn]] void Fail(std::size_t line, std::string_view what) {
    throw FormatException("Texts, line " + std::to_string(line) + ": " + std::string(what));
}

// Whether the line ends in an odd number of backslashes, i.e. continues.
bool Continues(std::string_view line) {
    std::size_t count = 0;
    while (count < line.size() && line[line.size() - 1 - count] == '\\') ++count;
    return count % 2 == 1;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads the four hex digits of a \u escape starting at text[i].
std::uint32_t ReadHex4(std::string_view text, std::size_t i, std::size_t line) {
    if (i + 4 > text.size()) Fail(line, "\\u needs four hexadecimal digits");
    std::uint32_t value = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
        const char c = text[k];
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<std::uint32_t>(c - 'A' + 10);
        else
            Fail(line, "\\u needs four hexadecimal digits");
    }
    return value;
}

std::string Unescape(std::string_view text, std::size_t line) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) Fail(line, "a text ends in a lone backslash");
        switch (const char c = text[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\':
        case '=':
        case ':':
        case '#':
        case '!':
        case ' ': out += c; break;
        case 'u': {
            std::uint32_t cp = ReadHex4(text, i + 1, line);
            i += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (i + 2 >= text.size() || text[i + 1] != '\\' || text[i + 2] != 'u')
                    Fail(line, "a high surrogate without its low surrogate");
                const std::uint32_t low = ReadHex4(text, i + 3, line);
                if (low < 0xDC00 || low > 0xDFFF) Fail(line, "a high surrogate without its low surrogate");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                Fail(line, "a low surrogate without its high surrogate");
            }
            AppendUtf8(out, cp);
            break;
        }
        default: Fail(line, std::string("unknown escape \\") + c);
        }
    }
    return out;
}

} // namespace

std::vector<std::pair<std::string, std::string>> ParseProperties(std::string_view text) {
    // A byte-order mark some editors write.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<std::pair<std::string, std::string>> result;
    std::unordered_set<std::string> seen;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;

    auto nextLine = [&](std::string_view& line) {
        if (pos > text.size()) return false;
        const std::size_t end = text.find('\n', pos);
        line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        return true;
    };

    std::string_view line;
    while (nextLine(line)) {
        const std::string_view content = TrimLeadingBlanks(line);
        if (content.empty() || content.front() == '#' || content.front() == '!') continue;

        const std::size_t startLine = lineNumber;
        // Join continued lines; each continuation drops its leading blanks.
        // Only the line last joined is looked at: the joined text before it
        // ends in an even run of backslashes, which leaves the parity alone,
        // and counting the whole run again each time is quadratic.
        std::string logical(content);
        std::string_view joined = content;
        while (Continues(joined)) {
            logical.pop_back();
            std::string_view next;
            if (!nextLine(next)) break;
            joined = TrimLeadingBlanks(next);
            logical += joined;
        }

        const std::size_t equals = logical.find('=');
        if (equals == std::string::npos) Fail(startLine, "expected 'Key = text'");
        const std::string key(TrimBlanks(std::string_view(logical).substr(0, equals)));
        if (key.empty()) Fail(startLine, "a text without a key");
        if (!seen.insert(key).second) Fail(startLine, "the key '" + key + "' is given twice");
        result.emplace_back(key, Unescape(TrimLeadingBlanks(std::string_view(logical).substr(equals + 1)), startLine));
    }
    return result;
}

} // namespace kelo
