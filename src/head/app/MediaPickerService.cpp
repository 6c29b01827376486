/*
 * Asks the owner for files through the FilePicker and turns the uploads into records for the
 * caller. The photo and video methods all end in PickMediaAsync, which moves each upload into the
 * target folder under a generated name and gives it a date. They pass folder, subfolder and limit
 * through the member fields, so these must be set before PickMediaAsync starts. PickFileAsync
 * takes a separate path: it leaves the upload where it arrived and only adjusts the name shown for
 * it.
 */
#include "head/app/MediaPickerService.h"

#include "head/app/FileOperations.h"
#include "head/app/PictureFiles.h"
#include "platform/core/Clock.h"
#include "platform/core/Guid.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/app/ConfinedPath.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace kelo::head {

using platform::async::Task;
using platform::web::FileKind;

namespace {

// 1,073,741,824 bytes, given to the picker with each request made here.
constexpr std::uint64_t kMaxMediaBytes = 1ull << 30;

// data folder / folder / subfolder; an empty name adds no level.
std::filesystem::path MediaFolder(const std::string& folder, const std::string& subfolder) {
    auto path = AppPaths::DataFolderPath();
    if (!folder.empty()) path = ConfinedPath::Join(path, {{folder, "folder"}});
    if (!subfolder.empty()) path = ConfinedPath::Join(path, {{subfolder, "subfolder"}});
    files::EnsureFolder(path);
    return path;
}

const std::vector<FileKind> kPictures{FileKind::Jpeg, FileKind::Png, FileKind::Gif, FileKind::Webp, FileKind::Heic};
// PickMediaAsync also uses this list to choose how a file's date is read, so a video kind missing
// here would be dated as a picture.
const std::vector<FileKind> kVideos{FileKind::Mp4, FileKind::QuickTime};
// What an owner keeps as a supporting document besides pictures and videos.
const std::vector<FileKind> kDocuments{FileKind::Pdf,           FileKind::Docx,         FileKind::Xlsx, FileKind::Pptx,
                                       FileKind::OfficeOpenXml, FileKind::OfficeBinary, FileKind::Rtf,  FileKind::Text};

// The owner's name for a supplied file, with an extension that says what the
// file holds: the browser's name may say .exe of a PDF, and the stored file
// is named after it. An extension that fits the content stays as typed.
std::string NameForContent(const std::string& name, FileKind kind) {
    // Kinds with more than one acceptable extension. A kind not listed here accepts just the one
    // from ExtensionOf.
    static const std::vector<std::pair<FileKind, std::vector<std::string_view>>> kFitting{
        {FileKind::Jpeg, {"jpg", "jpeg"}},          {FileKind::Heic, {"heic", "heif"}},
        {FileKind::Mp4, {"mp4", "m4v"}},            {FileKind::QuickTime, {"mov", "qt"}},
        {FileKind::OfficeOpenXml, {"docx", "xlsx", "pptx", "zip"}},
        {FileKind::OfficeBinary, {"doc", "xls", "ppt"}}, {FileKind::Text, {"txt", "text", "csv", "log", "md"}},
    };
    const std::string_view own = platform::web::ExtensionOf(kind);
    const auto dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    // Only this copy is lowered, so a fitting name such as "Scan.JPG" is returned with its own
    // case. The unsigned char matters because tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool fits = extension == own;
    for (const auto& [fitting, extensions] : kFitting)
        if (fitting == kind) fits = fits || std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
    if (fits) return name;
    // Only the last extension is replaced: for a PNG whose own extension is "png", "trip.old.exe"
    // becomes "trip.old.png". A name without a dot, or whose only dot comes first, is kept whole
    // and extended, as ".notes" becomes ".notes.png".
    return (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + "." + std::string(own);
}

std::vector<FileKind> Joined(std::vector<FileKind> kinds, const std::vector<FileKind>& more) {
    kinds.insert(kinds.end(), more.begin(), more.end());
    return kinds;
}

FilePicker::Request MediaRequest(std::string title, int kind, std::int32_t limit) {
    if (kind == 1) {
        // Zero and negative limits both give MaxFilesPerPick, here 100; a limit of 5 gives 5.
        // Testing the sign before the cast keeps a negative limit from becoming a huge count.
        const std::size_t count = limit > 0 ? static_cast<std::size_t>(limit) : MediaPickerService::MaxFilesPerPick;
        return {std::move(title), "image/*,video/*", false, {count, kMaxMediaBytes, Joined(kPictures, kVideos)}};
    }
    // Every kind other than 1 ends here, with one picture and without regard to the limit.
    return {std::move(title), "image/*", false, {1, kMaxMediaBytes, kPictures}};
}

} // namespace

Task<std::vector<PickedPhoto>> MediaPickerService::PickMediaAsync(std::string title, int kind) {
    // Taken now: the folder may change while the owner chooses.
    const std::string folderName = targetFolder_;
    const std::string subfolderName = targetSubfolder_;
    auto picking = picker_->PickAsync(MediaRequest(std::move(title), kind, selectionLimit_));
    const auto picked = co_await picking;
    std::vector<PickedPhoto> photos;
    if (!picked) co_return photos;
    // An upload that goes nowhere goes away: nothing stays in the incoming folder.
    const auto discard = [](const std::filesystem::path& upload) {
        std::error_code ignored;
        std::filesystem::remove(upload, ignored);
    };
    // Without a folder no upload can be delivered, so all of them are removed before the exception
    // goes on to the caller.
    std::filesystem::path folder;
    try {
        folder = MediaFolder(folderName, subfolderName);
    } catch (...) {
        for (const auto& upload : *picked) discard(upload.path);
        throw;
    }
    for (const auto& upload : *picked) {
        PickedPhoto photo;
        photo.Extension = std::string(platform::web::ExtensionOf(upload.kind));
        // The generated name keeps two uploads with the same name apart, and the extension comes
        // from the detected kind, not from the owner's name.
        photo.FileName = platform::core::Guid::NewGuid().ToString() + "." + photo.Extension;
        photo.FullPath = folder / photo.FileName;
        // One failed move costs only that file. The result can therefore be shorter than the pick,
        // or even empty.
        if (!files::MoveNew(upload.path, photo.FullPath)) {
            discard(upload.path);
            continue;
        }
        const bool video = std::ranges::find(kVideos, upload.kind) != kVideos.end();
        // Read from the new path, because the upload has already been moved away. A file that
        // yields no date gets the present time.
        photo.Date = (video ? VideoCreationDate(photo.FullPath) : PictureTakenDate(photo.FullPath))
                         .value_or(platform::core::Clock::Now());
        photos.push_back(std::move(photo));
    }
    co_return photos;
}

Task<std::vector<PickedPhoto>> MediaPickerService::PickPhotosAsync() {
    return PickMediaAsync(AppResources::ChoosePhotosText(), 1);
}

Task<std::vector<PickedPhoto>> MediaPickerService::PickPhotosIntoAsync(std::string folder, std::string subfolder,
                                                                       std::int32_t limit) {
    // PickMediaAsync takes these from the fields, not as parameters, so they are set before the
    // call. The values also apply to later picks that do not set their own.
    targetFolder_ = std::move(folder);
    targetSubfolder_ = std::move(subfolder);
    selectionLimit_ = limit;
    return PickMediaAsync(AppResources::ChoosePhotosText(), 1);
}

Task<std::vector<PickedPhoto>> MediaPickerService::PickMediaIntoAsync(std::string folder, std::string subfolder) {
    targetFolder_ = std::move(folder);
    targetSubfolder_ = std::move(subfolder);
    // The selection limit is left as it was, since kind 2 does not use it.
    return PickMediaAsync(AppResources::ChoosePhotoText(), 2);
}

Task<std::optional<std::vector<PickedPhoto>>> MediaPickerService::PickPhotosAsync(std::string folder,
                                                                                  std::string subfolder,
                                                                                  int maxCount) {
    auto picking = PickPhotosIntoAsync(std::move(folder), std::move(subfolder), maxCount);
    auto photos = co_await picking;
    // A cancelled pick and one in which no file could be moved look the same to the caller here.
    if (photos.empty()) co_return std::nullopt;
    co_return photos;
}

Task<std::optional<SuppliedFile>> MediaPickerService::PickFileAsync() {
    auto picking = picker_->PickAsync(
        {AppResources::ChooseFileText(), "", false, {1, kMaxMediaBytes, Joined(Joined(kPictures, kVideos), kDocuments)}});
    const auto picked = co_await picking;
    if (!picked || picked->empty()) co_return std::nullopt;
    const auto& upload = picked->front();
    // The upload is neither moved nor deleted here, unlike in PickMediaAsync; the result points at
    // the file where it arrived.
    co_return SuppliedFile{upload.path, NameForContent(upload.displayName, upload.kind), upload.path};
}

} // namespace kelo::head
