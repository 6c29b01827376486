/*
 * Builds the database path as personal / Data / Kelo.db3, creating the folder but not the file;
 * std::filesystem throws if that fails.
 */
#include "head/app/FileService.h"

#include "platform/core/PlatformFolders.h"

namespace kelo::head {

std::filesystem::path FileService::DatabaseFolder(const std::filesystem::path& personal) { return personal / "Data"; }

std::filesystem::path FileService::DatabasePath() const {
    const auto folder = DatabaseFolder(platform::core::PlatformFolders::Personal());
    std::filesystem::create_directories(folder);
    return folder / DatabaseFileName;
}

} // namespace kelo::head
