#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::web {

// The running server's door for its owner's commands from the terminal
// (`kelo` again for a new sign-in address, `kelo sessions --revoke`): a Unix
// socket in the data folder, which only the owner can reach (the folder is
// 0700), and whose peers are checked to be the owner's processes as well.
// A command is one short line; the answer is text, then the socket closes.
class OwnerChannel {
public:
    // The handler runs on the channel's thread and must be thread-safe; it
    // answers a command it does not know with nothing.
    using Handler = std::function<std::string(const std::string& command)>;

    // Listens at dataFolder/control.sock until destroyed. Only while the
    // data folder's instance lock is held.
    OwnerChannel(const std::filesystem::path& dataFolder, Handler handler);
    ~OwnerChannel();
    OwnerChannel(const OwnerChannel&) = delete;
    OwnerChannel& operator=(const OwnerChannel&) = delete;

    // The answer of the server running on the folder, or nothing when none
    // listens. Throws core::InvalidOperationException when one listens but its whole
    // answer has not come within the time given (it may be busy with
    // another peer, each of which it gives a few seconds at most).
    static std::optional<std::string> Ask(const std::filesystem::path& dataFolder, const std::string& command,
                                          std::chrono::milliseconds within = std::chrono::seconds(10));

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::web
