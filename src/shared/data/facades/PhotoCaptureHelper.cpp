/*
 * Obtains a photo from the camera or the picker and returns it as a PhotoFile with newly made
 * names. Both ways fetch their service from DependencyService, await it and yield null when it
 * gives no file. The camera way fills the camera file and its path, the picker way the picked file
 * and a preview name. Nothing is copied to the new names here; that is left to the caller.
 */
#include "shared/data/facades/PhotoCaptureHelper.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Guid.h"
#include "shared/app/AppConstants.h"
#include "shared/data/facades/PageAlert.h"

#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;
using platform::core::Guid;

namespace {

// Draws a Guid of its own, so a preview cannot be matched to its photo by name; only the PhotoFile
// holding both names links them.
std::string PreviewFileName() {
    return "Preview_" + Guid::NewGuid().ToString() + std::string(AppConstants::PhotoFileExtension);
}

} // namespace

std::string PhotoCaptureHelper::NewPhotoFileName() { return PhotoFileName(Guid::NewGuid()); }

// The same key gives the same name each time, so whoever holds the key can rebuild the name
// without storing it.
std::string PhotoCaptureHelper::PhotoFileName(const Guid& key) {
    return std::string(AppConstants::PhotoFilePrefix) + key.ToString() + std::string(AppConstants::PhotoFileExtension);
}

Task<std::shared_ptr<PhotoFile>> PhotoCaptureHelper::CapturePhotoAsync() {
    auto camera = DependencyService::Get<IMediaPlugin>();
    auto initialising = camera->InitializeAsync();
    co_await initialising;
    // Asked only once initialisation has completed; both answers must be yes, or the notice is
    // shown.
    const bool canTakePhotos = camera->IsCameraAvailable() && camera->IsTakePhotoSupported();
    if (!canTakePhotos) {
        auto notice = ShowNoticeAsync("This device has no camera that can take photos.");
        co_await notice;
        co_return nullptr;
    }
    StoreCameraMediaOptions options;
    options.Name = PhotoCaptureHelper::NewPhotoFileName();
    // The photo belongs to the logbook, not to the owner's album.
    options.SaveToAlbum = false;
    // Copied before options is moved into the call, because its Name cannot be relied on
    // afterwards.
    const std::string fileName = options.Name;
    auto taking = camera->TakePhotoAsync(std::move(options));
    auto file = co_await taking;
    if (!file) co_return nullptr;
    auto photo = std::make_shared<PhotoFile>();
    // The path must be read before the next line moves the pointer away, which leaves file null.
    photo->CameraFileValue = file->GetPath();
    photo->CameraFile = std::move(file);
    photo->FileName = fileName;
    co_return photo;
}

Task<std::shared_ptr<PhotoFile>> PhotoCaptureHelper::GetPhotoFromPickerAsync() {
    std::string fileName = PhotoCaptureHelper::NewPhotoFileName();
    std::string secondFileName = PreviewFileName();
    auto picker = DependencyService::Get<IMediaPicker>();
    auto picking = picker->PickPhotoAsync();
    auto picked = co_await picking;
    if (!picked) co_return nullptr;
    auto photo = std::make_shared<PhotoFile>();
    photo->PickedFile = std::move(picked);
    photo->FileName = std::move(fileName);
    photo->SecondFileName = std::move(secondFileName);
    co_return photo;
}

} // namespace kelo
