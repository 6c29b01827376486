/*
 * Declares a service without state of its own that saves a stream under a folder and name, and
 * deletes by the same pair.
 */
#pragma once

#include "shared/data/IPersonalFolderFileService.h"

namespace kelo::head {

// Writes below personal / AppConstants::PersonalFolderFirstPart.
class PersonalFolderFileService final : public IPersonalFolderFileService {
public:
    // Takes ownership of the stream; a null one throws ArgumentNullException.
    platform::async::Task<> SaveToPersonalFolderAsync(std::string name, std::unique_ptr<std::istream> content,
                                                      std::string folder) override;
    void DeleteFromPersonalFolder(const std::string& name, const std::string& folder) override;
};

} // namespace kelo::head
