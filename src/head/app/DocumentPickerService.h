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

    platform::async::Task<bool> ReplaceFileAsync(std::vector<std::uint8_t> data, std::string root,
                                                 std::string folder, std::string newName,
                                                 std::string oldName) override;
    bool DeleteFolderContents(const std::string& root, const std::string& folder) override;
    void OpenStoredFile(const std::string& root, const std::string& folder, const std::string& fileName) override;
    // The viewer sheet, with its download.
    void ShowFileActions(const std::filesystem::path& file, const std::string& name) override;
    platform::async::Task<> PreviewItemAsync(std::string title, std::string path) override;

private:
    static bool Write(const std::string& root, const std::string& folder, const std::string& fileName,
                      std::istream& content);

    std::shared_ptr<MediaPickerService> picker_;
    std::shared_ptr<FileViewer> viewer_;
    std::shared_ptr<PdfPreviewService> pdf_;
};

} // namespace kelo::head
