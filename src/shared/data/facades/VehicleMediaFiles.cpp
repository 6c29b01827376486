#include "shared/data/facades/VehicleMediaFiles.h"

#include "platform/core/Errors.h"
#include "platform/core/PathResolution.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/ConfinedPath.h"

#include <string>

namespace kelo {

using platform::core::PathResolution;

VehicleMediaFiles::VehicleMediaFiles() : root_(AppPaths::MediaRootFolder()) {}

const std::filesystem::path& VehicleMediaFiles::ResolvedRoot() const {
    if (!resolvedRoot_) resolvedRoot_ = PathResolution::Resolve(root_, "VehicleId");
    return *resolvedRoot_;
}

const std::filesystem::path& VehicleMediaFiles::ResolvedFolder(const std::string& vehicleFolder) const {
    const auto known = resolvedFolders_.find(vehicleFolder);
    if (known != resolvedFolders_.end()) return known->second;
    auto folder = PathResolution::Resolve(root_ / vehicleFolder / AppConstants::MediaFolderName, "VehicleId");
    return resolvedFolders_.emplace(vehicleFolder, std::move(folder)).first->second;
}

std::optional<std::filesystem::path> VehicleMediaFiles::ExistingFirstFile(const RecordT16& row) const {
    if (!row.Detail6 || row.Detail6->empty()) return std::nullopt;
    const std::string vehicleFolder = row.VehicleId.ToString();
    try {
        ConfinedPath::CheckName(vehicleFolder, "VehicleId");
        ConfinedPath::CheckName(AppConstants::MediaFolderName, "MediaFolderName");
        ConfinedPath::CheckName(*row.Detail6, "Detail6");
        // Plain names can still pass through a link that leads elsewhere.
        const auto full = PathResolution::ResolveBelow(ResolvedFolder(vehicleFolder), *row.Detail6, "Detail6");
        if (!PathResolution::StrictlyBelow(ResolvedRoot(), full)) return std::nullopt;
    } catch (const platform::core::ArgumentException&) {
        // No file of this vehicle can have such a name.
        return std::nullopt;
    }
    auto path = root_ / vehicleFolder / AppConstants::MediaFolderName / *row.Detail6;
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    return path;
}

} // namespace kelo
