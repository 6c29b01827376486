#pragma once

#include "platform/cloudkit/Container.h"
#include "platform/cloudkit/Database.h"

#include <memory>
#include <string_view>

namespace kelo::head {

// The way of the synchronisers to the owner's private cloud database. Given a
// container it uses that one (tests, two instances on one shared folder);
// otherwise it opens the container in the "Cloud" folder of the personal
// folder when first asked.
class CloudDatabaseAccess {
public:
    static constexpr std::string_view FolderName = "Cloud";

    explicit CloudDatabaseAccess(std::shared_ptr<platform::cloudkit::Container> container = nullptr);

    // Null when the container cannot be opened; the failure is logged and
    // the next call tries again.
    std::shared_ptr<platform::cloudkit::Database> PrivateDatabase();

private:
    std::shared_ptr<platform::cloudkit::Container> container_;
};

} // namespace kelo::head
