#include "head/app/FileService.h"

#include "platform/core/PlatformFolders.h"

namespace kelo::head {

std::filesystem::path FileService::DatabasePath() const {
    const auto folder = platform::core::PlatformFolders::Personal() / "Data";
    std::filesystem::create_directories(folder);
    return folder / DatabaseFileName;
}

} // namespace kelo::head
