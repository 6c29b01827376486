#pragma once

#include <filesystem>
#include <string_view>

namespace kelo {

// The folders of the application's record files, below the personal folder.
// Each call recomputes its path and creates the folder when it is missing;
// failures of the file system pass through.
class AppPaths {
public:
    // personal / DataFolderName: the root of the record files; a vehicle's
    // media lie in root / vehicle key / MediaFolderName.
    static std::filesystem::path DataFolderPath();

    // personal / DataFolderName / DataSubfolderName.
    static std::filesystem::path DataSubfolderPath();

    // DataFolderPath / first / second / third, and DataSubfolderPath / first /
    // second. The parts come from records, so each must be one plain name
    // that stays inside the folder (ConfinedPath); ArgumentException names
    // the part otherwise. Only the folder itself is created.
    static std::filesystem::path CombineInDataFolder(std::string_view first, std::string_view second,
                                                     std::string_view third);
    static std::filesystem::path CombineInDataSubfolder(std::string_view first, std::string_view second);

    // The folder of the supporting documents' files, one subfolder per
    // maintenance key (DataSubfolderPath).
    static std::filesystem::path DocumentRootFolder() { return DataSubfolderPath(); }
    static std::filesystem::path GetDocumentsRoot() { return DataSubfolderPath(); }

    // The folder below which every vehicle has its media folder (DataFolderPath).
    static std::filesystem::path MediaRootFolder() { return DataFolderPath(); }

    // personal / PersonalFolderFirstPart / PersonalFolderSecondPart: the
    // vehicle photos of the older photo table, all vehicles in one folder.
    static std::filesystem::path PersonalPhotoFolder();
};

} // namespace kelo
