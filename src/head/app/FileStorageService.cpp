/*
 * Maps names given by callers to paths under the data folder, the document folder or the incoming
 * folder, and leaves the disk work to FileOperations. Methods build their paths through
 * ConfinedPath before they touch the files concerned. Those that write then make sure the target's
 * folder exists, because the temporary file is created in it. The class keeps no state of its own,
 * so what links one call to another is on disk: SaveIncomingAsync puts a file in the incoming
 * folder and MoveIncomingIntoStorage takes it from there.
 */
#include "head/app/FileStorageService.h"

#include "head/app/FileOperations.h"
#include "platform/core/Errors.h"
#include "platform/core/PlatformFolders.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/ConfinedPath.h"

namespace kelo::head {
namespace {

namespace fs = std::filesystem;
using platform::async::Task;

// root / folder / subfolder / name, every name confined.
fs::path StoredPath(const std::string& folder, const std::string& subfolder, const std::string& name,
                    std::string_view folderParam = "folder", std::string_view subfolderParam = "subfolder",
                    std::string_view nameParam = "name") {
    // Folder "K1", subfolder "Media" and name "a.jpg" give root/K1/Media/a.jpg. Each value goes
    // along with a parameter name; callers whose parameters are named differently pass their own
    // in place of the defaults.
    return ConfinedPath::Join(AppPaths::DataFolderPath(),
                              {{folder, folderParam}, {subfolder, subfolderParam}, {name, nameParam}});
}

// Called first in both save methods, so a null stream is refused before a folder is created and
// before the pointer is dereferenced.
void RequireContent(const std::unique_ptr<std::istream>& content) {
    if (!content) throw platform::core::ArgumentNullException("content");
}

// The order matters: CopyNew writes its temporary into the target's folder. If the folder cannot
// be made, the copy is not tried. The step that failed has logged its own warning.
bool CopyNewInto(const fs::path& source, const fs::path& target) {
    return files::TryEnsureFolder(target.parent_path()) && files::CopyNew(source, target);
}

} // namespace

// Throws when the folder cannot be created, and so do the methods that call it, including
// MoveIncomingIntoStorage, which otherwise reports failed file work as false.
fs::path FileStorageService::IncomingFolder() {
    auto folder = platform::core::PlatformFolders::Personal() / IncomingFolderName;
    files::EnsureFolder(folder);
    return folder;
}

// The parameters are taken by value because a coroutine keeps its own copies of them; references
// could outlast the caller's arguments.
Task<> FileStorageService::SaveToStorageAsync(std::string name, std::unique_ptr<std::istream> content,
                                              std::string folder, std::string subfolder) {
    RequireContent(content);
    const auto target = StoredPath(folder, subfolder, name);
    files::EnsureFolder(target.parent_path());
    files::WriteReplacing(target, *content);
    // The coroutine's parameters can live as long as its frame. Releasing the stream here closes
    // its source before the task completes, so a caller that waited for the task does not find it
    // still open.
    content.reset();
    co_return;
}

Task<> FileStorageService::SaveIncomingAsync(std::string name, std::unique_ptr<std::istream> content) {
    RequireContent(content);
    // IncomingFolder creates the folder, so no EnsureFolder is needed. A waiting file of the same
    // name is replaced.
    const auto target = ConfinedPath::Join(IncomingFolder(), {{name, "name"}});
    files::WriteReplacing(target, *content);
    content.reset();
    co_return;
}

bool FileStorageService::StoreFile(const fs::path& sourcePath, const std::string& folder, const std::string& subfolder,
                                   const std::string& fileName) {
    const auto target = StoredPath(folder, subfolder, fileName, "folder", "subfolder", "fileName");
    // The source stays where it is, and an existing file of that name is replaced, unlike in the
    // copies made through CopyNewInto.
    return files::TryEnsureFolder(target.parent_path()) && files::CopyReplacing(sourcePath, target);
}

void FileStorageService::DeleteFile(const std::string& fileName, const std::string& folder,
                                    const std::string& subfolder) {
    // A file that is not there counts as deleted; one that is there and cannot be removed throws.
    files::RemoveFileIfExists(StoredPath(folder, subfolder, fileName, "folder", "subfolder", "fileName"));
}

bool FileStorageService::DuplicateStoredFile(const std::string& folder, const std::string& subfolder,
                                             const std::string& sourceName, const std::string& targetName) {
    const auto source = StoredPath(folder, subfolder, sourceName, "folder", "subfolder", "sourceName");
    const auto target = StoredPath(folder, subfolder, targetName, "folder", "subfolder", "targetName");
    // Equal source and target names give false, since the target then already exists; the file
    // stays as it is.
    return CopyNewInto(source, target);
}

bool FileStorageService::CopyBetweenSubfolders(const std::string& folder, const std::string& sourceSubfolder,
                                               const std::string& sourceName, const std::string& targetSubfolder,
                                               const std::string& targetName) {
    // Both paths share the folder and differ in subfolder and name. The source remains, and a file
    // already at the target makes this false.
    const auto source = StoredPath(folder, sourceSubfolder, sourceName, "folder", "sourceSubfolder", "sourceName");
    const auto target = StoredPath(folder, targetSubfolder, targetName, "folder", "targetSubfolder", "targetName");
    return CopyNewInto(source, target);
}

bool FileStorageService::CopyBetweenFolders(const std::string& sourceFolder, const std::string& sourceSubfolder,
                                            const std::string& sourceName, const std::string& targetFolder,
                                            const std::string& targetSubfolder, const std::string& targetName) {
    // The general form of the two copies above: all three parts may differ between source and
    // target.
    const auto source =
        StoredPath(sourceFolder, sourceSubfolder, sourceName, "sourceFolder", "sourceSubfolder", "sourceName");
    const auto target =
        StoredPath(targetFolder, targetSubfolder, targetName, "targetFolder", "targetSubfolder", "targetName");
    return CopyNewInto(source, target);
}

bool FileStorageService::MoveIncomingIntoStorage(const std::string& incomingName, const std::string& targetName,
                                                 const std::string& folder, const std::string& subfolder) {
    const auto target = StoredPath(folder, subfolder, targetName, "folder", "subfolder", "targetName");
    const auto source = ConfinedPath::Join(IncomingFolder(), {{incomingName, "incomingName"}});
    // On success the file has left the incoming folder. When the target name is taken, the result
    // is false and the file goes on waiting there, so the move can be repeated under another name.
    return files::TryEnsureFolder(target.parent_path()) && files::MoveNew(source, target);
}

void FileStorageService::DeleteStoredFolder(const std::string& name, const std::string& parent) {
    // The path runs parent first, though name is the first parameter: name "a" with parent "b"
    // removes root/b/a with everything in it. A failure is logged and the caller is not told.
    files::RemoveTreeIfExists(ConfinedPath::Join(AppPaths::DataFolderPath(), {{parent, "parent"}, {name, "name"}}));
}

void FileStorageService::DeleteFileAt(const fs::path& folderPath, const std::string& name) {
    // The folder comes as a path, not as a single name, so it is held against the data root first;
    // the file name is then joined to the result.
    const auto folder = ConfinedPath::Inside(AppPaths::DataFolderPath(), folderPath, "folderPath");
    files::RemoveFileIfExists(ConfinedPath::Join(folder, {{name, "name"}}));
}

bool FileStorageService::MovePersonalFileIntoStorage(const std::string& vehicleFolder, const std::string& sourceName,
                                                     const std::string& targetName) {
    // The source lies in the photo folder, not in the incoming folder. If that is on another file
    // system than the data folder, MoveNew copies the file and then deletes the source.
    const auto source = ConfinedPath::Join(AppPaths::PersonalPhotoFolder(), {{sourceName, "sourceName"}});
    // A vehicle's media lie in root / vehicle key / media folder, where the
    // media pages and the cloud copy look for them.
    const auto target = ConfinedPath::Join(
        AppPaths::DataFolderPath(),
        {{vehicleFolder, "vehicleFolder"}, {AppConstants::MediaFolderName, "MediaFolderName"}, {targetName, "targetName"}});
    return files::TryEnsureFolder(target.parent_path()) && files::MoveNew(source, target);
}

void FileStorageService::DeleteFileIn(const fs::path& folderPath, const std::string& subfolder,
                                      const std::string& name) {
    const auto folder = ConfinedPath::Inside(AppPaths::DataFolderPath(), folderPath, "folderPath");
    // As DeleteFileAt, with one more level: folderPath / subfolder / name.
    files::RemoveFileIfExists(ConfinedPath::Join(folder, {{subfolder, "subfolder"}, {name, "name"}}));
}

void FileStorageService::DeleteFolder(const fs::path& folderPath) {
    // Here the folder itself goes, with all its content; a failure ends up as a warning in the
    // log.
    files::RemoveTreeIfExists(ConfinedPath::Inside(AppPaths::DataFolderPath(), folderPath, "folderPath"));
}

bool FileStorageService::StoreDocumentFile(const fs::path& sourcePath, const std::string& folder,
                                           const std::string& fileName) {
    // Documents have their own root and two levels below it instead of three, so StoredPath does
    // not fit. Storing again under the same name replaces the document.
    const auto target =
        ConfinedPath::Join(AppPaths::DocumentRootFolder(), {{folder, "folder"}, {fileName, "fileName"}});
    return files::TryEnsureFolder(target.parent_path()) && files::CopyReplacing(sourcePath, target);
}

} // namespace kelo::head
