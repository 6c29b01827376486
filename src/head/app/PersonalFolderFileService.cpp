/*
 * Stores and deletes files below one fixed folder of the personal directory. Both operations build
 * their path with the same helper, so a delete with the folder and name of an earlier save reaches
 * the same file.
 */
#include "head/app/PersonalFolderFileService.h"

#include "head/app/FileOperations.h"
#include "platform/core/Errors.h"
#include "platform/core/PlatformFolders.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ConfinedPath.h"

namespace kelo::head {

namespace {

std::filesystem::path PersonalPath(const std::string& folder, const std::string& name) {
    return ConfinedPath::Join(platform::core::PlatformFolders::Personal() / AppConstants::PersonalFolderFirstPart,
                              {{folder, "folder"}, {name, "name"}});
}

} // namespace

platform::async::Task<> PersonalFolderFileService::SaveToPersonalFolderAsync(std::string name,
                                                                             std::unique_ptr<std::istream> content,
                                                                             std::string folder) {
    if (!content) throw platform::core::ArgumentNullException("content");
    const auto target = PersonalPath(folder, name);
    // The parent folder has to exist before a file can be written into it.
    files::EnsureFolder(target.parent_path());
    files::WriteReplacing(target, *content);
    // The stream is released here, once it is written, rather than when the coroutine's frame is
    // destroyed.
    content.reset();
    co_return;
}

void PersonalFolderFileService::DeleteFromPersonalFolder(const std::string& name, const std::string& folder) {
    files::RemoveFileIfExists(PersonalPath(folder, name));
}

} // namespace kelo::head
