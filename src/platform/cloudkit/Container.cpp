/*
 * Opens two databases, named public and private, side by side in one folder or on one server,
 * after checking that the folder they need is named.
 */
#include "platform/cloudkit/Container.h"

#include <system_error>
#include <utility>

#include "platform/core/Errors.h"

namespace platform::cloudkit {

Container::Container(std::filesystem::path folder) {
    if (folder.empty()) throw core::ArgumentException("The container needs a folder", "folder");
    std::error_code error;
    // This form reports through error instead of throwing, and a folder that already exists is no
    // error, so a container can be opened again on the same place.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw core::InvalidOperationException("Cannot create the cloud folder " + folder.string() + ": " +
                                              error.message());
    }
    public_ = std::make_shared<Database>(folder, "public");
    private_ = std::make_shared<Database>(folder, "private");
}

Container::Container(const ServerLocation& server) {
    if (server.AssetCache.empty()) throw core::ArgumentException("The container needs an asset folder", "server");
    public_ = std::make_shared<Database>(server, "public");
    private_ = std::make_shared<Database>(server, "private");
}

} // namespace platform::cloudkit
