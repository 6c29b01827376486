/*
 * Stores string preferences in one key-value file that is loaded afresh by each call and saved
 * whole after a change. There is no cache, so a Get sees what the last Set saved.
 */
#include "platform/forms/Preferences.h"

#include "platform/core/PlatformFolders.h"
#include "platform/forms/KeyValueFile.h"

#include <string>

namespace platform::forms {
namespace {

// Read on every call: the personal folder can move (tests, a second
// instance), and preferences are read rarely.
std::filesystem::path PreferencesFile() {
    return core::PlatformFolders::Personal() / "Library" / "Preferences.txt";
}

} // namespace

std::string Preferences::Get(std::string_view key, std::string_view defaultValue) {
    const auto entries = KeyValueFile::Load(PreferencesFile());
    const auto found = entries.find(std::string(key));
    // The default stands in only for an absent key; a stored empty text is returned as it is.
    return found == entries.end() ? std::string(defaultValue) : found->second;
}

void Preferences::Set(std::string_view key, std::string_view value) {
    // The path is taken once, so loading and saving use the same file even if the personal folder
    // moves in between.
    const auto file = PreferencesFile();
    auto entries = KeyValueFile::Load(file);
    entries[std::string(key)] = std::string(value);
    KeyValueFile::Save(file, entries);
}

void Preferences::Remove(std::string_view key) {
    const auto file = PreferencesFile();
    auto entries = KeyValueFile::Load(file);
    // Removing an absent key leaves the file unwritten.
    if (entries.erase(std::string(key)) > 0) KeyValueFile::Save(file, entries);
}

} // namespace platform::forms
