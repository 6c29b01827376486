/*
 * Reads and writes a map of strings as escaped lines of text. Escaping removes raw line breaks and
 * equals signs from keys and values, which is what lets loading cut the file at line ends and each
 * line at its first '='. Saving goes through a temporary file and a rename.
 */
#include "platform/forms/KeyValueFile.h"

#include "platform/core/Errors.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace platform::forms {
namespace {

// An equals sign becomes "\e" so that no raw '=' is left: the key "a=b" with the value "1" is
// written as "a\eb=1" and splits at the right place.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '=': out += "\\e"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses Escape; nullopt for an unknown escape or a backslash at the very end.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'e': out += '='; break;
        default: return std::nullopt;
        }
    }
    return out;
}

} // namespace

KeyValueFile::Entries KeyValueFile::Load(const std::filesystem::path& file) {
    Entries entries;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // A file that did not open fails the first read, so the result is empty.
    while (std::getline(in, line)) {
        const auto separator = line.find('=');
        if (separator == std::string::npos) continue;
        auto key = Unescape(std::string_view(line).substr(0, separator));
        auto value = Unescape(std::string_view(line).substr(separator + 1));
        // When a key occurs twice, the later line wins.
        if (key && value) entries[std::move(*key)] = std::move(*value);
    }
    return entries;
}

void KeyValueFile::Save(const std::filesystem::path& file, const Entries& entries) {
    std::filesystem::create_directories(file.parent_path());
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& [key, value] : entries) out << Escape(key) << '=' << Escape(value) << '\n';
        // Closed before the check, because buffered text may fail to be written only at this
        // point.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw core::Exception("Cannot write the file '" + file.string() + "'");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // The outcome of this clean-up is not looked at; the exception is thrown either way.
        std::filesystem::remove(temporary, error);
        throw core::Exception("Cannot write the file '" + file.string() + "'");
    }
}

} // namespace platform::forms
