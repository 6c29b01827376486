#pragma once

#include "shared/data/Entities.h"

#include <filesystem>
#include <optional>

namespace kelo {

// Where the media files of the vehicles lie on the device: below the media
// root, in the folder named by the vehicle's key as text, in its media folder.
class VehicleMediaFiles {
public:
    // Reads the media root once (the root query creates it when missing).
    VehicleMediaFiles();

    // The path of the row's first file (Detail6) when a file is there. None
    // when the row names no file, a name that is not one plain file name
    // (names may come from the cloud and must not lead out of the vehicle's
    // folder) or a file that is missing: such a row has nothing to show.
    std::optional<std::filesystem::path> ExistingFirstFile(const RecordT16& row) const;

private:
    std::filesystem::path root_;
};

} // namespace kelo
