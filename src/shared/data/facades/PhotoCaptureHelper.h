#pragma once

#include "platform/async/Task.h"
#include "platform/core/Guid.h"
#include "shared/data/facades/IMediaPicker.h"
#include "shared/data/facades/IMediaPlugin.h"

#include <memory>
#include <optional>
#include <string>

namespace kelo {

// A photo obtained for a record, with the new file names it is to be stored under.
struct PhotoFile {
    // The photo the camera took (CapturePhotoAsync).
    std::shared_ptr<IMediaFile> CameraFile;
    // The photo the owner picked (GetPhotoFromPickerAsync).
    std::shared_ptr<kelo::PickedFile> PickedFile;
    // A new file name, unique through a new Guid.
    std::optional<std::string> FileName;
    // A second new file name, for a preview (GetPhotoFromPickerAsync).
    std::optional<std::string> SecondFileName;
    // Where the camera stored the photo (CapturePhotoAsync).
    std::optional<std::string> CameraFileValue;
};

// Obtains a photo from the camera or from the stored photos.
class PhotoCaptureHelper {
public:
    PhotoCaptureHelper() = delete;

    // Takes a photo under a new file name, kept out of the device's album.
    // Null when the owner cancelled; on a device that cannot take photos it
    // shows a notice instead and yields null.
    static platform::async::Task<std::shared_ptr<PhotoFile>> CapturePhotoAsync();
    // Lets the owner pick a stored photo; with two new file names. Null when
    // the owner cancelled.
    static platform::async::Task<std::shared_ptr<PhotoFile>> GetPhotoFromPickerAsync();
    // A new photo file name: "Photo_", a new Guid, ".jpg".
    static std::string NewPhotoFileName();
    // The photo file name of the key: "Photo_", the key, ".jpg".
    static std::string PhotoFileName(const platform::core::Guid& key);
};

} // namespace kelo
