/*
 * Opens the cloud container on the first request, unless one was handed in, and keeps it so that
 * later requests take their database from the same container.
 */
#include "head/cloud/CloudDatabaseAccess.h"

#include "platform/core/Log.h"
#include "platform/core/PlatformFolders.h"

#include <exception>
#include <string>
#include <utility>

namespace kelo::head {

CloudDatabaseAccess::CloudDatabaseAccess(std::shared_ptr<platform::cloudkit::Container> container)
    : container_(std::move(container)) {}

std::shared_ptr<platform::cloudkit::Database> CloudDatabaseAccess::PrivateDatabase() {
    if (!container_) {
        try {
            // A throw comes before the assignment, so container_ stays null and a later call
            // enters this branch again.
            container_ = std::make_shared<platform::cloudkit::Container>(platform::core::PlatformFolders::Personal() /
                                                                         std::string(FolderName));
        } catch (const std::exception& error) {
            platform::core::Log::Error(std::string("The cloud container cannot be opened: ") + error.what());
            return nullptr;
        }
    }
    return container_->PrivateCloudDatabase();
}

} // namespace kelo::head
