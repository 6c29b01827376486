#pragma once

#include "shared/data/Entities.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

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
    // A vehicle's media folder: as written below the root, with its links
    // resolved, and whether that lies below the resolved root.
    struct Folder {
        std::filesystem::path written;
        std::filesystem::path resolved;
        bool belowRoot = false;
    };

    // The root and each vehicle's media folder with their links resolved,
    // walked once for all the rows of one read.
    const std::filesystem::path& ResolvedRoot() const;
    const Folder& MediaFolder(const platform::core::Guid& vehicle) const;

    std::filesystem::path root_;
    mutable std::optional<std::filesystem::path> resolvedRoot_;
    mutable std::map<platform::core::Guid, Folder> folders_;
};

} // namespace kelo
