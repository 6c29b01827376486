#include "shared/data/facades/VehicleMediaFiles.h"

#include "platform/core/Errors.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/ConfinedPath.h"

#include <string>

namespace kelo {

VehicleMediaFiles::VehicleMediaFiles() : root_(AppPaths::MediaRootFolder()) {}

std::optional<std::filesystem::path> VehicleMediaFiles::ExistingFirstFile(const RecordT16& row) const {
    if (!row.Detail6 || row.Detail6->empty()) return std::nullopt;
    const std::string vehicleFolder = row.VehicleId.ToString();
    std::filesystem::path path;
    try {
        path = ConfinedPath::Join(root_, {{vehicleFolder, "VehicleId"},
                                          {AppConstants::MediaFolderName, "MediaFolderName"},
                                          {*row.Detail6, "Detail6"}});
    } catch (const platform::core::ArgumentException&) {
        // No file of this vehicle can have such a name.
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    return path;
}

} // namespace kelo
