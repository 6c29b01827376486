#pragma once

#include "platform/core/Errors.h"

#include <filesystem>

namespace platform::web {

// Another server already holds the data folder.
class InstanceLockedException : public core::InvalidOperationException {
public:
    using core::InvalidOperationException::InvalidOperationException;
};

// One server per data folder: two on one database and one storage root
// would break the single main thread everything relies on. Holds an
// exclusive lock on dataFolder/server.lock for its lifetime; the lock goes
// with the process, however it ends.
class InstanceLock {
public:
    // Throws InstanceLockedException naming the process that holds the lock.
    explicit InstanceLock(const std::filesystem::path& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace platform::web
