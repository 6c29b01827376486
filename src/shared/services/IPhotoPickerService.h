#pragma once

#include "platform/async/Task.h"
#include "platform/core/DateTime.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

// A photo the owner chose, as saved into the application's folder.
struct PickedPhoto {
    std::string FileName;
    std::filesystem::path FullPath;
    // Without the dot.
    std::string Extension;
    platform::core::DateTime Date;
    // True when the photo could not be saved.
    bool Failed = false;
};

// A file the owner supplied.
struct SuppliedFile {
    std::filesystem::path Path;
    std::string FileName;
    // A temporary copy to remove after use, where the platform made one.
    std::optional<std::filesystem::path> TemporaryCopyPath;
};

// Picking several photos and single files on the device.
class IPhotoPickerService {
public:
    virtual ~IPhotoPickerService() = default;

    // Lets the owner choose up to maxCount photos and saves each into
    // folder/subfolder below the application's root folder under a name of
    // its own. Nothing when nothing was chosen.
    virtual platform::async::Task<std::optional<std::vector<PickedPhoto>>> PickPhotosAsync(std::string folder,
                                                                                           std::string subfolder,
                                                                                           int maxCount) = 0;
    // Lets the owner supply one file; nothing when cancelled.
    virtual platform::async::Task<std::optional<SuppliedFile>> PickFileAsync() = 0;
};

} // namespace kelo
