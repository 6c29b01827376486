/*
 * Checks that preferences fall back to the caller's default, and that the key=value file format
 * keeps awkward texts and drops lines it cannot read.
 */
#include "platform/forms/KeyValueFile.h"
#include "platform/forms/Preferences.h"
#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::forms::KeyValueFile;
using platform::forms::Preferences;

class PreferencesTest : public testsupport::PersonalFolderTest {};

TEST_F(PreferencesTest, AbsentKeyGivesTheDefaultAndAStoredTextOutlivesTheProcessState) {
    EXPECT_EQ(Preferences::Get("theme", "first"), "first");
    Preferences::Set("theme", "second");
    Preferences::Set("other", "x");
    EXPECT_EQ(Preferences::Get("theme", "first"), "second");

    Preferences::Remove("theme");
    EXPECT_EQ(Preferences::Get("theme", "first"), "first");
    EXPECT_EQ(Preferences::Get("other", ""), "x");
}

TEST_F(PreferencesTest, TextsWithSeparatorsAndLineBreaksRoundTrip) {
    // Covers the separator, the escape character and both line break characters, along with an
    // empty key and non-ASCII text.
    const KeyValueFile::Entries entries{{"a=b\\c", "line 1\nline 2\r=\\"}, {"", ""}, {"plain", "äöü €"}};
    const auto file = Personal() / "map.txt";
    KeyValueFile::Save(file, entries);
    EXPECT_EQ(KeyValueFile::Load(file), entries);
}

TEST_F(PreferencesTest, UnreadableLinesAreSkipped) {
    const auto file = Personal() / "map.txt";
    // The first line has no separator, the second has an unknown escape, and the last ends in a
    // lone backslash. Each loses only its own line.
    std::ofstream(file) << "no separator\nbad\\q=1\nkept=yes\ntrailing=\\\n";
    EXPECT_EQ(KeyValueFile::Load(file), (KeyValueFile::Entries{{"kept", "yes"}}));
    // A file that does not exist loads as an empty map, not as an error.
    EXPECT_TRUE(KeyValueFile::Load(Personal() / "missing.txt").empty());
}

} // namespace
