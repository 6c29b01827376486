#pragma once

#include "platform/async/Task.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

// A document the owner picked: where it lies, read from there when it is
// stored, so a large file is never held whole in memory.
struct PickedDocument {
    std::filesystem::path Path;
    std::string FileName;
    std::string Name;
    std::string Extension;
    bool Cancelled = false;
    // A temporary copy to remove once the file is stored, where the platform made one.
    std::optional<std::filesystem::path> TemporaryCopyPath;
};

// Picking, storing, opening and previewing documents. Paths are
// root/folder/file; failures complete the tasks with the error.
class IDocumentService {
public:
    virtual ~IDocumentService() = default;

    // Nothing when the owner closed the picker.
    virtual platform::async::Task<std::optional<PickedDocument>> PickDocumentAsync() = 0;
    // True when the file was written.
    virtual platform::async::Task<bool> SaveDocumentDataAsync(std::vector<std::uint8_t> data, std::string root,
                                                              std::string folder, std::string fileName) = 0;
    virtual platform::async::Task<bool> SaveDocumentStreamAsync(std::string fileName,
                                                                std::shared_ptr<std::istream> stream,
                                                                std::string root, std::string folder) = 0;
    // Shows the file to the owner under shownName (the name the owner knows
    // it by), which its download keeps.
    virtual platform::async::Task<> OpenDocumentAsync(std::string root, std::string folder, std::string fileName,
                                                      std::string shownName) = 0;
    // Shows the picture as a one-page PDF document under the file name.
    virtual platform::async::Task<> PreviewPictureAsPdfAsync(std::string fileName, std::string picturePath) = 0;
    // Writes the new file, the old one (when there is one) removed first; the
    // same name rewrites the file. False on any failure.
    virtual platform::async::Task<bool> ReplaceFileAsync(std::vector<std::uint8_t> data, std::string root,
                                                         std::string folder, std::string newName,
                                                         std::string oldName) = 0;
    // Removes the files directly in root/folder, then the folder; false on
    // any failure, a subfolder among them (it is not entered, and the files
    // already removed stay removed).
    virtual bool DeleteFolderContents(const std::string& root, const std::string& folder) = 0;
    // The file's actions (view, download) when it exists; a missing file, or
    // one that cannot be shown, does nothing.
    virtual void OpenStoredFile(const std::string& root, const std::string& folder, const std::string& fileName) = 0;
    // The actions (view, download) for the file under its name.
    virtual void ShowFileActions(const std::filesystem::path& file, const std::string& name) = 0;
    // Shows the file at path under title; fails when it cannot be shown.
    virtual platform::async::Task<> PreviewItemAsync(std::string title, std::string path) = 0;
};

} // namespace kelo
