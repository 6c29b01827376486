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

const VehicleMediaFiles::Folder& VehicleMediaFiles::MediaFolder(const platform::core::Guid& vehicle) const {
    const auto known = folders_.find(vehicle);
    if (known != folders_.end()) return known->second;
    const std::string vehicleFolder = vehicle.ToString();
    ConfinedPath::CheckName(vehicleFolder, "VehicleId");
    ConfinedPath::CheckName(AppConstants::MediaFolderName, "MediaFolderName");
    Folder folder;
    folder.written = root_ / vehicleFolder / AppConstants::MediaFolderName;
    folder.resolved = PathResolution::Resolve(folder.written, "VehicleId");
    folder.belowRoot = PathResolution::StrictlyBelow(ResolvedRoot(), folder.resolved);
    return folders_.emplace(vehicle, std::move(folder)).first->second;
}

namespace {

// Whether path names an entry of folder itself, both as walks build them.
bool DirectlyIn(const std::filesystem::path& folder, const std::filesystem::path& path) {
    const std::string& outer = folder.native();
    const std::string& inner = path.native();
    return inner.size() > outer.size() + 1 && inner.compare(0, outer.size(), outer) == 0 &&
           inner[outer.size()] == '/' && inner.find('/', outer.size() + 1) == std::string::npos;
}

} // namespace

std::optional<std::filesystem::path> VehicleMediaFiles::ExistingFirstFile(const RecordT16& row) const {
    if (!row.Detail6 || row.Detail6->empty()) return std::nullopt;
    std::optional<std::filesystem::file_status> status;
    const Folder* folder = nullptr;
    try {
        ConfinedPath::CheckName(*row.Detail6, "Detail6");
        folder = &MediaFolder(row.VehicleId);
        // Plain names can still pass through a link that leads elsewhere.
        const auto full = PathResolution::ResolveBelow(folder->resolved, *row.Detail6, "Detail6", status);
        // An entry of a folder below the root is below the root; any other
        // end of the walk is compared component by component.
        if (!(folder->belowRoot && DirectlyIn(folder->resolved, full)) &&
            !PathResolution::StrictlyBelow(ResolvedRoot(), full))
            return std::nullopt;
    } catch (const platform::core::ArgumentException&) {
        // No file of this vehicle can have such a name.
        return std::nullopt;
    }
    auto path = folder->written / *row.Detail6;
    // The walk has looked at the file already, unless it ended on a "..".
    const bool regular = status ? std::filesystem::is_regular_file(*status) : std::filesystem::is_regular_file(path);
    if (!regular) return std::nullopt;
    return path;
}

} // namespace kelo
