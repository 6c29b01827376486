#include "shared/app/AppPaths.h"

#include "platform/core/PlatformFolders.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ConfinedPath.h"

namespace kelo {
namespace {

std::filesystem::path Created(std::filesystem::path folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

std::filesystem::path AppPaths::DataFolderPath() {
    return Created(platform::core::PlatformFolders::Personal() / AppConstants::DataFolderName);
}

std::filesystem::path AppPaths::DataSubfolderPath() {
    return Created(platform::core::PlatformFolders::Personal() / AppConstants::DataFolderName /
                   AppConstants::DataSubfolderName);
}

std::filesystem::path AppPaths::PersonalPhotoFolder() {
    return Created(platform::core::PlatformFolders::Personal() / AppConstants::PersonalFolderFirstPart /
                   AppConstants::PersonalFolderSecondPart);
}

std::filesystem::path AppPaths::CombineInDataFolder(std::string_view first, std::string_view second,
                                                    std::string_view third) {
    return ConfinedPath::Join(DataFolderPath(), {{first, "first"}, {second, "second"}, {third, "third"}});
}

std::filesystem::path AppPaths::CombineInDataSubfolder(std::string_view first, std::string_view second) {
    return ConfinedPath::Join(DataSubfolderPath(), {{first, "first"}, {second, "second"}});
}

} // namespace kelo
