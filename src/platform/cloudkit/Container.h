#pragma once

#include <filesystem>
#include <memory>

#include "platform/cloudkit/Database.h"
#include "platform/cloudkit/ServerLocation.h"

namespace platform::cloudkit {

// The application's cloud container: the owner's private database, which the
// synchronisers use, and the public one, which nothing uses. Both live in the
// folder given, or on the server given; two containers on one folder or one
// server share their records, as two devices of one owner do.
class Container {
public:
    // Creates the folder when missing and opens both databases. Throws
    // InvalidOperationException when they cannot be opened.
    explicit Container(std::filesystem::path folder);
    // Connects to the server only when a database is first used, so that a
    // server away at start-up is a cloud error of the first sync, not the
    // loss of the cloud. ArgumentException for a URI that
    // ServerLocation::Check refuses.
    explicit Container(const ServerLocation& server);

    const std::shared_ptr<Database>& PublicCloudDatabase() const noexcept { return public_; }
    const std::shared_ptr<Database>& PrivateCloudDatabase() const noexcept { return private_; }

private:
    std::shared_ptr<Database> public_;
    std::shared_ptr<Database> private_;
};

} // namespace platform::cloudkit
