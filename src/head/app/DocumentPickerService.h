#pragma once

#include "shared/services/IDocumentService.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kelo::head {

class FileViewer;
class MediaPickerService;
class PdfPreviewService;

// The owner's documents in the web head: a pick goes through the picker
// sheet (any file whose content the server knows: pictures, videos, PDFs,
// office files, text; anything else is refused with a message there), saves
// write below the given root (every name confined to its folder, a file
// replaced only once the new one is complete), and a document opens in the
// viewer sheet (pictures and videos in place, a PDF inline where the browser
// can, anything else as a download). Main thread only.
class DocumentPickerService final : public IDocumentService {
public:
    DocumentPickerService(std::shared_ptr<MediaPickerService> picker, std::shared_ptr<FileViewer> viewer,
                          std::shared_ptr<PdfPreviewService> pdf);

    // Cancelled (not nothing) when the owner closes the sheet.
    platform::async::Task<std::optional<PickedDocument>> PickDocumentAsync() override;
    platform::async::Task<bool> SaveDocumentDataAsync(std::vector<std::uint8_t> data, std::string root,
                                                      std::string folder, std::string fileName) override;
    platform::async::Task<bool> SaveDocumentStreamAsync(std::string fileName, std::shared_ptr<std::istream> stream,
                                                        std::string root, std::string folder) override;
    // Fails when the file is missing or outside the served folders.
    platform::async::Task<> OpenDocumentAsync(std::string root, std::string folder, std::string fileName,
                                              std::string shownName) override;
    // The one-page PDF of the picture, in the viewer.
    platform::async::Task<> PreviewPictureAsPdfAsync(std::string fileName, std::string picturePath) override;

    // Writes the new file, the old one (when there is one) removed first; the
    // same name rewrites the file. False on any failure.
    platform::async::Task<bool> ReplaceFileAsync(std::vector<std::uint8_t> data, std::string root,
                                                 std::string folder, std::string newName, std::string oldName);
    // Removes the files directly in root/folder, then the folder; false on
    // any failure, a subfolder among them (it is not entered, and the files
    // already removed stay removed).
    bool DeleteFolderContents(const std::string& root, const std::string& folder);
    // The file's actions (view, download) when it exists; a missing file, or
    // one that cannot be shown, does nothing.
    void OpenStoredFile(const std::string& root, const std::string& folder, const std::string& fileName);
    // The viewer sheet, with its download, for the file under its name.
    void ShowFileActions(const std::filesystem::path& file, const std::string& name);
    // Shows the file at path under title; fails when it cannot be shown.
    platform::async::Task<> PreviewItemAsync(std::string title, std::string path);

private:
    static bool Write(const std::string& root, const std::string& folder, const std::string& fileName,
                      std::istream& content);

    std::shared_ptr<MediaPickerService> picker_;
    std::shared_ptr<FileViewer> viewer_;
    std::shared_ptr<PdfPreviewService> pdf_;
};

} // namespace kelo::head
