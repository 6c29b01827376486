#pragma once

#include "head/app/FilePicker.h"
#include "shared/data/facades/IMediaPicker.h"
#include "shared/data/facades/IMediaPlugin.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace kelo::head {

// One picture the owner picks, written again as PNG when its name ends in
// a PNG extension and as JPEG at full quality otherwise (a JPEG keeps its
// EXIF block, and so the date it was taken), into the incoming folder under
// a new name. Only JPEG and PNG are taken. Null when the owner cancels, a
// newer pick takes its place or the picture cannot be read.
class PhotoPickerService final : public IMediaPicker {
public:
    explicit PhotoPickerService(std::shared_ptr<FilePicker> picker) : picker_(std::move(picker)) {}

    platform::async::Task<std::shared_ptr<PickedFile>> PickPhotoAsync() override;

    // Whether a picture of this name is written as PNG.
    static bool HasPngExtension(std::string_view fileName);

private:
    std::shared_ptr<FilePicker> picker_;
};

// The camera is the phone's own, reached through the picker sheet's file
// input (which opens the camera app on a phone, a file chooser elsewhere);
// no album is kept, so SaveToAlbum changes nothing.
class CameraService final : public IMediaPlugin {
public:
    explicit CameraService(std::shared_ptr<FilePicker> picker) : picker_(std::move(picker)) {}

    platform::async::Task<bool> InitializeAsync() override;
    bool IsCameraAvailable() const override { return true; }
    bool IsTakePhotoSupported() const override { return true; }
    // The photo, written as PhotoPickerService writes a pick, under the
    // options' name (one plain file name) in the incoming folder.
    platform::async::Task<std::shared_ptr<IMediaFile>> TakePhotoAsync(StoreCameraMediaOptions options) override;

private:
    std::shared_ptr<FilePicker> picker_;
};

} // namespace kelo::head
