/*
 * Takes one picture from the picker sheet, as a file or from the camera, and writes it again into
 * the incoming folder. Both services await the picker, then pass its result to WriteAgain, which
 * re-encodes the first file and removes the picked ones. They differ in the target's name: a pick
 * gets a new GUID, a photo keeps the name the caller asked for.
 */
#include "head/app/PhotoPickerService.h"

#include "head/app/FileStorageService.h"
#include "head/app/PictureFiles.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "shared/app/AppResources.h"
#include "shared/app/ConfinedPath.h"

#include <array>
#include <utility>

namespace kelo::head {

using platform::async::Task;
using platform::web::FileKind;

namespace {

// Only these two spellings count, so "a.Png" is written as JPEG.
constexpr std::array<std::string_view, 2> kPngExtensions{"PNG", "png"};

// Pictures this head can write again. A phone hands over its camera's HEIC
// pictures as JPEG when only images are asked for; the camera opens for
// "image/*" alone.
FilePicker::Request PictureRequest(std::string title, bool capture) {
    return {std::move(title), capture ? "image/*" : "image/jpeg,image/png", capture,
            {1, 64ull << 20, {FileKind::Jpeg, FileKind::Png}}};
}

class StoredPhoto final : public IMediaFile {
public:
    explicit StoredPhoto(std::filesystem::path path) : path_(std::move(path)) {}
    std::string GetPath() const override { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The first picked picture written again to target; false when there is
// none or it cannot be read. The upload goes either way.
bool WriteAgain(const FilePicker::Result& picked, const std::filesystem::path& target, bool asPng) {
    if (!picked || picked->empty()) return false;
    const auto& upload = picked->front();
    const bool written = ReencodePicture(upload.path, target, asPng);
    if (!written) platform::core::Log::Warning("A picked picture could not be read");
    // The error_code overload keeps a failed removal from throwing, so it cannot change the
    // result.
    std::error_code ignored;
    for (const auto& file : *picked) std::filesystem::remove(file.path, ignored);
    return written;
}

} // namespace

// Looks at what follows the last dot: "a.b.png" gives "png". A name without a dot is no PNG.
bool PhotoPickerService::HasPngExtension(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    const auto extension = fileName.substr(dot + 1);
    return extension == kPngExtensions[0] || extension == kPngExtensions[1];
}

Task<std::shared_ptr<PickedFile>> PhotoPickerService::PickPhotoAsync() {
    auto picking = picker_->PickAsync(PictureRequest(AppResources::ChoosePhotoText(), false));
    const auto picked = co_await picking;
    if (!picked || picked->empty()) co_return nullptr;
    // The shown name decides the format, not the content: a JPEG called "x.png" is written as PNG.
    const bool asPng = HasPngExtension(picked->front().displayName);
    auto file = std::make_shared<PickedFile>();
    // A new GUID keeps two picks of the same name from overwriting each other.
    file->FileName = platform::core::Guid::NewGuid().ToString() + (asPng ? ".png" : ".jpg");
    const auto target = FileStorageService::IncomingFolder() / file->FileName;
    if (!WriteAgain(picked, target, asPng)) co_return nullptr;
    file->FullPath = target.string();
    co_return file;
}

Task<bool> CameraService::InitializeAsync() { co_return true; }

Task<std::shared_ptr<IMediaFile>> CameraService::TakePhotoAsync(StoreCameraMediaOptions options) {
    // Checked before the sheet opens and before the name is joined to the incoming folder below.
    ConfinedPath::CheckName(options.Name, "options.Name");
    auto picking = picker_->PickAsync(PictureRequest(AppResources::TakePhotoText(), true));
    const auto picked = co_await picking;
    // The name is the caller's, so a photo replaces an existing file of that name.
    const auto target = FileStorageService::IncomingFolder() / options.Name;
    if (!WriteAgain(picked, target, PhotoPickerService::HasPngExtension(options.Name))) co_return nullptr;
    co_return std::make_shared<StoredPhoto>(target);
}

} // namespace kelo::head
