/*
 * Closes the data folder and its database files to other users, and lists the subfolders that hold
 * records.
 */
#include "head/app/DataFolder.h"

#include "head/app/CalendarService.h"

#include "head/app/EmailComposerService.h"
#include "head/app/FileService.h"
#include "shared/app/AppConstants.h"

#include <sys/stat.h>

namespace kelo::head {

void MakeDataFolderPrivate(const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    ::umask(077);
    // Created after the mask is set, so a new folder is closed to others from its first moment.
    // The mask does not touch what already exists, hence the explicit permissions that follow.
    fs::create_directories(dataFolder);
    fs::permissions(dataFolder, fs::perms::owner_all, fs::perm_options::replace);
    std::error_code error;
    const auto databases = FileService::DatabaseFolder(dataFolder);
    for (const auto& item : fs::directory_iterator(databases, error)) {
        // A link to a regular file passes the first test, and permissions() would follow it and
        // change a file elsewhere, so links are skipped.
        if (!item.is_regular_file(error) || item.is_symlink(error)) continue;
        fs::permissions(item.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
    }
}

std::vector<std::filesystem::path> RecordFolders(const std::filesystem::path& dataFolder) {
    return {dataFolder / AppConstants::DataFolderName, dataFolder / AppConstants::PersonalFolderFirstPart,
            dataFolder / "Exports", dataFolder / EmailComposerService::DraftFolder,
            dataFolder / CalendarService::FolderName};
}

} // namespace kelo::head
