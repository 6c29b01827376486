#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace platform::forms {

// A small text map kept in one file, one "key=value" line per entry, with
// backslash escapes for line breaks, '=' and backslashes. Written to a
// temporary file that replaces the old one, so a failed save never leaves a
// half-written file behind.
class KeyValueFile {
public:
    using Entries = std::map<std::string, std::string>;

    // Missing file: no entries. An unreadable line is skipped.
    static Entries Load(const std::filesystem::path& file);
    static void Save(const std::filesystem::path& file, const Entries& entries);
};

} // namespace platform::forms
