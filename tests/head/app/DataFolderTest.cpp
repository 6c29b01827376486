/*
 * Checks who may reach the data folder. The first test loosens the permissions of an existing
 * folder and its database, calls MakeDataFolderPrivate, and compares the resulting modes and the
 * process umask with owner-only values. The second builds a CapabilityRegistry from RecordFolders
 * and expects it to take a file from the first of these folders but throw for a key file and a
 * database path elsewhere in the data folder.
 */
#include "head/app/DataFolder.h"

#include "head/app/FileService.h"
#include "platform/core/Errors.h"
#include "platform/web/server/CapabilityRegistry.h"
#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

using DataFolderTest = testsupport::PersonalFolderTest;

// Keeps just the nine permission bits. A failed stat gives 0, so a missing file cannot match an
// expected mode by accident.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST_F(DataFolderTest, TheFolderAndItsDatabasesBecomeTheOwnersAlone) {
    const auto data = Personal() / "kelo";
    const auto databases = kelo::head::FileService::DatabaseFolder(data);
    fs::create_directories(databases);
    std::ofstream(databases / kelo::head::FileService::DatabaseFileName) << "db";
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                              | fs::perms::others_exec);
    fs::permissions(databases / kelo::head::FileService::DatabaseFileName,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    // The umask belongs to the whole process. Starting from 022 means that a later 077 can only
    // come from the call under test.
    const auto earlier = ::umask(022);
    kelo::head::MakeDataFolderPrivate(data);
    // Created while the new mask is in force: the stream asks for 0666, and 0666 without 077
    // leaves 0600.
    std::ofstream(data / "new.txt") << "new";
    // umask can be read only by setting it, so this one call both fetches the mask and puts the
    // earlier one back.
    const auto mask = ::umask(earlier);

    EXPECT_EQ(mask, 077u);
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(databases / kelo::head::FileService::DatabaseFileName), 0600u);
    EXPECT_EQ(ModeOf(data / "new.txt"), 0600u);
}

// The server's keys beside the records are never shown to a browser.
TEST_F(DataFolderTest, OnlyTheRecordsFoldersAreServed) {
    const auto data = Personal() / "kelo";
    const auto folders = kelo::head::RecordFolders(data);
    for (const auto& folder : folders) fs::create_directories(folder);
    std::ofstream(data / "session.key") << "secret";
    std::ofstream(folders.front() / "invoice.pdf") << "%PDF";
    platform::web::CapabilityRegistry files(folders);
    EXPECT_NO_THROW(files.Register(folders.front() / "invoice.pdf", "invoice.pdf"));
    EXPECT_THROW(files.Register(data / "session.key", "session.key"), platform::core::ArgumentException);
    EXPECT_THROW(files.Register(kelo::head::FileService::DatabaseFolder(data) / "Kelo.db3", "db"),
                 platform::core::ArgumentException);
}

} // namespace
