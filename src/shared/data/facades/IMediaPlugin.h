#pragma once

#include "platform/async/Task.h"

#include <memory>
#include <string>

namespace kelo {

// A photo the camera has just taken.
class IMediaFile {
public:
    virtual ~IMediaFile() = default;

    // Where the photo is stored.
    virtual std::string GetPath() const = 0;
};

struct StoreCameraMediaOptions {
    // The file name of the photo.
    std::string Name;
    // Whether the photo is copied into the device's photo album as well.
    bool SaveToAlbum = true;
};

// The platform's camera; the platform head registers it in the dependency locator.
class IMediaPlugin {
public:
    virtual ~IMediaPlugin() = default;

    virtual platform::async::Task<bool> InitializeAsync() = 0;
    virtual bool IsCameraAvailable() const = 0;
    virtual bool IsTakePhotoSupported() const = 0;
    // The photo taken; null when the user cancelled.
    virtual platform::async::Task<std::shared_ptr<IMediaFile>> TakePhotoAsync(StoreCameraMediaOptions options) = 0;
};

} // namespace kelo
