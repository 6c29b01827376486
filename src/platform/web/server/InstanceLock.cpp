/*
 * Takes a non-blocking exclusive flock on a file in the data folder at construction and gives it
 * up by closing the descriptor; the holder leaves its process id in the file for a second server's
 * message.
 */
#include "platform/web/server/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform::web {

InstanceLock::InstanceLock(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / "server.lock";
    // No O_TRUNC here: the file is opened before the lock is won, and truncating would wipe the
    // holder's id.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw core::InvalidOperationException("Cannot open " + path.string() + ": " + std::strerror(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since pread and close may change errno.
        const int error = errno;
        char pid[32] = {};
        const auto n = ::pread(fd_, pid, sizeof pid - 1, 0);
        ::close(fd_);
        fd_ = -1;
        if (error != EWOULDBLOCK)
            throw core::InvalidOperationException("Cannot lock " + path.string() + ": " + std::strerror(error));
        std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        throw InstanceLockedException("Another server" + (holder.empty() ? std::string() : " (process " + holder + ")")
                                      + " is already using the data folder " + dataFolder.string());
    }
    // The process id is only for a second server's message: the lock holds without it.
    const auto pid = std::to_string(::getpid()) + "\n";
    // Emptying comes first because ids can get shorter: "99\n" written over "12345\n" would leave
    // "45\n" behind it.
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace platform::web
