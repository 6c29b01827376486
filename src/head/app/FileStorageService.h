/*
 * Declares the storage service that keeps, copies, moves and deletes record files by name. Content
 * can be saved straight to its place, or saved as incoming first and moved later, once its folder
 * and final name are known. The calls differ in how they report failed file work: the saves and
 * the single-file deletes throw, those returning bool give false, and the folder deletes just log.
 */
#pragma once

#include "shared/data/IFileStorageService.h"

#include <string_view>

namespace kelo::head {

// The record files of this platform, below AppPaths::DataFolderPath(): a
// vehicle's media in root / vehicle key / MediaFolderName, the supporting
// documents in AppPaths::DocumentRootFolder() / maintenance key. Received
// content waits in the incoming folder of the personal folder until it is
// moved into place.
class FileStorageService final : public IFileStorageService {
public:
    static constexpr std::string_view IncomingFolderName = "Incoming";

    // personal / IncomingFolderName, created when missing.
    static std::filesystem::path IncomingFolder();

    // Takes over the stream and reads it from its current position to the end. A null stream is
    // refused; an existing file is replaced once the new content is complete.
    platform::async::Task<> SaveToStorageAsync(std::string name, std::unique_ptr<std::istream> content,
                                               std::string folder, std::string subfolder) override;
    platform::async::Task<> SaveIncomingAsync(std::string name, std::unique_ptr<std::istream> content) override;
    // Replaces an existing file and leaves the source in place.
    bool StoreFile(const std::filesystem::path& sourcePath, const std::string& folder, const std::string& subfolder,
                   const std::string& fileName) override;
    void DeleteFile(const std::string& fileName, const std::string& folder, const std::string& subfolder) override;
    // This and the two copies below do not overwrite: an existing target gives false and stays
    // unchanged.
    bool DuplicateStoredFile(const std::string& folder, const std::string& subfolder, const std::string& sourceName,
                             const std::string& targetName) override;
    bool CopyBetweenSubfolders(const std::string& folder, const std::string& sourceSubfolder,
                               const std::string& sourceName, const std::string& targetSubfolder,
                               const std::string& targetName) override;
    bool CopyBetweenFolders(const std::string& sourceFolder, const std::string& sourceSubfolder,
                            const std::string& sourceName, const std::string& targetFolder,
                            const std::string& targetSubfolder, const std::string& targetName) override;
    // A move, so the incoming name is free again after true. It does not overwrite either.
    bool MoveIncomingIntoStorage(const std::string& incomingName, const std::string& targetName,
                                 const std::string& folder, const std::string& subfolder) override;
    // Removes the folder parent / name and all it holds; a missing folder is fine.
    void DeleteStoredFolder(const std::string& name, const std::string& parent) override;
    void DeleteFileAt(const std::filesystem::path& folderPath, const std::string& name) override;
    bool MovePersonalFileIntoStorage(const std::string& vehicleFolder, const std::string& sourceName,
                                     const std::string& targetName) override;
    // Does nothing when the file is missing or the name belongs to a folder; the same goes for
    // DeleteFile and DeleteFileAt.
    void DeleteFileIn(const std::filesystem::path& folderPath, const std::string& subfolder,
                      const std::string& name) override;
    void DeleteFolder(const std::filesystem::path& folderPath) override;
    bool StoreDocumentFile(const std::filesystem::path& sourcePath, const std::string& folder,
                           const std::string& fileName) override;
};

} // namespace kelo::head
