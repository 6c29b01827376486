#pragma once

#include "shared/data/IFileService.h"

namespace kelo::head {

// The file service of this platform: the database lives in the Data folder
// of the personal folder, which is created when missing.
class FileService final : public IFileService {
public:
    static constexpr const char* DatabaseFileName = "Kelo.db3";

    // Where the databases live in a personal folder.
    static std::filesystem::path DatabaseFolder(const std::filesystem::path& personal);

    std::filesystem::path DatabasePath() const override;
};

} // namespace kelo::head
