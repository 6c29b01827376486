#pragma once

#include "platform/async/Task.h"

#include <istream>
#include <memory>
#include <string>

namespace kelo {

// Writes files into the application's photo area of the personal folder,
// from which the file storage later moves them into a vehicle's media folder.
class IPersonalFolderFileService {
public:
    virtual ~IPersonalFolderFileService() = default;

    // Writes the stream's content to personal/Library/folder/name, replacing
    // an existing file. Names follow the rules of IFileStorageService; the
    // task fails with the I/O error when the file cannot be written.
    virtual platform::async::Task<> SaveToPersonalFolderAsync(std::string name, std::unique_ptr<std::istream> content,
                                                              std::string folder) = 0;

    // Deletes personal/Library/folder/name if it exists; a missing file is no
    // failure. Names follow the same rules; fails with the I/O error when the
    // file is there but cannot be deleted.
    virtual void DeleteFromPersonalFolder(const std::string& name, const std::string& folder) = 0;
};

} // namespace kelo
