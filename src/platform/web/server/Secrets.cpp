/*
 * Makes random hex secrets, compares them, and keeps them in files for the owner alone. Writing
 * goes through a temporary file that is renamed over the target, so a reader finds either the
 * earlier content or the new one.
 */
#include "platform/web/server/Secrets.h"

#include "platform/core/Errors.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform::web {

namespace {

void InitSodium() {
    if (sodium_init() < 0) throw core::InvalidOperationException("The system's random generator is not available");
}

std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

} // namespace

std::string RandomHex(std::size_t bytes) {
    InitSodium();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // libsodium also writes a terminating zero: 16 bytes need 33 characters, and pop_back leaves
    // 32.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Only the content is compared in constant time; a different length returns at once. Two empty
    // texts are equal.
    return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

void WriteSecretFile(const std::filesystem::path& path, std::string_view content) {
    // In the same folder as the target, because rename replaces in one step only within a file
    // system.
    const auto temporary = path.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw core::InvalidOperationException(SystemError("Cannot write", temporary));
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    while (written < content.size()) {
        const auto n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop might never end.
        if (n <= 0) {
            // Built before close and unlink, which may change errno.
            const auto message = SystemError("Cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            throw core::InvalidOperationException(message);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the final
    // name on an incomplete file.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const auto message = SystemError("Cannot write", path);
        ::unlink(temporary.c_str());
        throw core::InvalidOperationException(message);
    }
}

std::optional<std::string> ReadSecretFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Only a missing file gives nothing. One that exists but cannot be opened throws, so the
        // caller does not mistake it for a secret not yet made.
        if (!std::filesystem::exists(path)) return std::nullopt;
        throw core::InvalidOperationException("Cannot read " + path.string());
    }
    // Throws std::filesystem::filesystem_error when the mode cannot be set, for instance on
    // another user's file.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file gives an empty string, which is distinct from nothing.
    return content.str();
}

} // namespace platform::web
