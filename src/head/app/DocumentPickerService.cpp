/*
 * Picks, stores, replaces, deletes and shows documents by joining the picker, the file operations,
 * the viewer and the PDF preview. Paths built from a root, a folder and a file name come from
 * Target, and the save methods and ReplaceFileAsync end in Write, which works on a stream whatever
 * the source was. Failures are told in two ways: the storing and deleting methods log and return
 * false, while the opening and preview methods with a Task result throw.
 */
#include "head/app/DocumentPickerService.h"

#include "head/app/FileOperations.h"
#include "head/app/FileViewer.h"
#include "head/app/MediaPickerService.h"
#include "head/app/PdfPreviewService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "shared/app/ConfinedPath.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <streambuf>
#include <utility>
#include <vector>

namespace kelo::head {

using platform::async::Task;

namespace {

// The picked bytes as a stream, read where they lie.
class PickedBytesBuffer final : public std::streambuf {
public:
    // Sets the read area directly over the vector without copying. The vector must outlive the
    // buffer and must not be resized meanwhile, or the pointers dangle. At the end of the area the
    // base class reports end of file.
    explicit PickedBytesBuffer(std::vector<std::uint8_t>& bytes) {
        auto* begin = reinterpret_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

// Gives saving, opening and replacing the same path for the same names. Callers that answer with a
// bool call it inside their try block, so an exception from here becomes a logged false.
std::filesystem::path Target(const std::string& root, const std::string& folder, const std::string& fileName) {
    return ConfinedPath::Join(root, {{folder, "folder"}, {fileName, "fileName"}});
}

} // namespace

DocumentPickerService::DocumentPickerService(std::shared_ptr<MediaPickerService> picker,
                                             std::shared_ptr<FileViewer> viewer, std::shared_ptr<PdfPreviewService> pdf)
    : picker_(std::move(picker)), viewer_(std::move(viewer)), pdf_(std::move(pdf)) {}

Task<std::optional<PickedDocument>> DocumentPickerService::PickDocumentAsync() {
    auto picking = picker_->PickFileAsync();
    const auto picked = co_await picking;
    PickedDocument document;
    if (!picked) {
        document.Cancelled = true;
        co_return document;
    }
    // The file stays where the upload put it: the save streams from there.
    document.Path = picked->Path;
    document.TemporaryCopyPath = picked->TemporaryCopyPath;
    document.FileName = picked->FileName;
    document.Name = picked->FileName;
    const auto extension = std::filesystem::path(picked->FileName).extension().string();
    // The extension comes with its dot, so "report.pdf" gives "pdf" and "a.tar.gz" gives "gz". The
    // empty case is handled apart because substr(1) on an empty text throws.
    document.Extension = extension.empty() ? std::string() : extension.substr(1);
    co_return document;
}

bool DocumentPickerService::Write(const std::string& root, const std::string& folder, const std::string& fileName,
                                  std::istream& content) {
    try {
        const auto target = Target(root, folder, fileName);
        // The folder has to exist before the file can be written into it, so a first save into a
        // new folder works too.
        files::EnsureFolder(target.parent_path());
        files::WriteReplacing(target, content);
        return true;
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("A document could not be written: ") + error.what());
        return false;
    }
}

Task<bool> DocumentPickerService::SaveDocumentDataAsync(std::vector<std::uint8_t> data, std::string root,
                                                        std::string folder, std::string fileName) {
    // The data parameter lives in the coroutine's frame, and buffer is declared before content, so
    // bytes, buffer and stream are torn down in the reverse order of their use.
    PickedBytesBuffer buffer(data);
    std::istream content(&buffer);
    co_return Write(root, folder, fileName, content);
}

Task<bool> DocumentPickerService::SaveDocumentStreamAsync(std::string fileName, std::shared_ptr<std::istream> stream,
                                                          std::string root, std::string folder) {
    // A null stream, or one that has already failed, is turned down before a folder or file is
    // touched.
    if (!stream || !*stream) co_return false;
    co_return Write(root, folder, fileName, *stream);
}

Task<> DocumentPickerService::OpenDocumentAsync(std::string root, std::string folder, std::string fileName,
                                                std::string shownName) {
    const auto file = Target(root, folder, fileName);
    // The viewer is asked only when the file exists. Either a missing file or a refusal by the
    // viewer ends in the exception, and an empty shownName falls back to the file name.
    if (!std::filesystem::is_regular_file(file) || !viewer_->Show(file, shownName.empty() ? fileName : shownName))
        throw platform::core::Exception("The document " + fileName + " cannot be shown");
    co_return;
}

Task<bool> DocumentPickerService::ReplaceFileAsync(std::vector<std::uint8_t> data, std::string root,
                                                   std::string folder, std::string newName, std::string oldName) {
    try {
        // With equal names nothing is removed here, and Write replaces the file under its own
        // name.
        if (oldName != newName) files::RemoveFileIfExists(Target(root, folder, oldName));
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("A replaced document could not be removed: ") + error.what());
        // A removal that throws ends the call before the new data is written.
        co_return false;
    }
    PickedBytesBuffer buffer(data);
    std::istream content(&buffer);
    co_return Write(root, folder, newName, content);
}

bool DocumentPickerService::DeleteFolderContents(const std::string& root, const std::string& folder) {
    try {
        const auto target = ConfinedPath::Join(root, {{folder, "folder"}});
        bool complete = true;
        for (const auto& entry : std::filesystem::directory_iterator(target)) {
            // Subfolders are neither entered nor removed. A folder with "a.pdf" and a subfolder
            // loses "a.pdf", stays in place and gives false. A folder that does not exist makes
            // the iterator throw, which also gives false.
            if (entry.is_directory()) {
                complete = false;
                continue;
            }
            std::filesystem::remove(entry.path());
        }
        // Only an empty folder goes: one that still holds a subfolder stays.
        return complete && std::filesystem::remove(target);
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("A document folder could not be emptied: ") + error.what());
        return false;
    }
}

void DocumentPickerService::OpenStoredFile(const std::string& root, const std::string& folder,
                                           const std::string& fileName) {
    try {
        const auto file = Target(root, folder, fileName);
        // A missing file is passed over without a message, unlike in OpenDocumentAsync, which
        // throws for it.
        if (std::filesystem::is_regular_file(file)) ShowFileActions(file, fileName);
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("A stored document could not be opened: ") + error.what());
    }
}

void DocumentPickerService::ShowFileActions(const std::filesystem::path& file, const std::string& name) {
    (void)viewer_->Show(file, name);
}

Task<> DocumentPickerService::PreviewItemAsync(std::string title, std::string path) {
    if (!viewer_->Show(path, title)) throw platform::core::Exception("The document " + title + " cannot be shown");
    co_return;
}

Task<> DocumentPickerService::PreviewPictureAsPdfAsync(std::string fileName, std::string picturePath) {
    std::ifstream picture(picturePath, std::ios::binary);
    // Checked before the conversion, so an unreadable picture is reported by its path and the PDF
    // service is not handed a failed stream.
    if (!picture) throw platform::core::Exception("The picture " + picturePath + " cannot be read");
    (void)pdf_->CreatePdfPreview(fileName, picture);
    co_return;
}

} // namespace kelo::head
