/*
 * Serves a Unix socket on one thread and holds the client side that talks to it. The constructor
 * binds the socket and starts Serve, which takes one peer at a time; Answer checks the peer's
 * user, reads a line, calls the handler and sends its text back. Ask sends a command and reads
 * until the socket closes, since an answer carries no length. The destructor stops the thread
 * through a pipe before it closes the descriptors.
 */
#include "platform/web/server/OwnerChannel.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace platform::web {

namespace {

constexpr const char* kSocketName = "control.sock";
constexpr std::size_t kMaxCommand = 64;
// A peer's whole command and answer: one slow peer keeps the others
// waiting no longer than this.
constexpr auto kPeerDeadline = std::chrono::seconds(2);

using ChannelClock = std::chrono::steady_clock;

// A socket address for the file; a folder whose path is too long for one
// is reached through its descriptor.
struct SocketAddress {
    sockaddr_un address{};
    // Has to stay open while the address is in use, because the /proc path resolves through it.
    int folder = -1;

    explicit SocketAddress(const std::filesystem::path& dataFolder) {
        address.sun_family = AF_UNIX;
        auto path = (dataFolder / kSocketName).string();
        // The terminating zero must fit as well: with Linux's 108 bytes, a path of 107 characters
        // is used as it is and one of 108 goes through the descriptor.
        if (path.size() >= sizeof address.sun_path) {
            folder = ::open(dataFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            path = "/proc/self/fd/" + std::to_string(folder) + "/" + kSocketName;
        }
        std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof address.sun_path));
    }
    ~SocketAddress() {
        if (folder >= 0) ::close(folder);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

bool WaitUntil(int fd, short events, ChannelClock::time_point deadline) {
    for (;;) {
        // Rounded up, so that a remaining 0.3 ms waits 1 ms instead of counting as expired. It is
        // worked out again on each turn, so interrupted polls do not stretch the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ChannelClock::now()).count();
        if (left <= 0) return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        // A hang-up counts as ready: the recv or send that follows then reports the end.
        return ready > 0 && (entry.revents & (events | POLLHUP)) != 0;
    }
}

bool SendAll(int fd, const std::string& text, ChannelClock::time_point deadline) {
    for (std::size_t sent = 0; sent < text.size();) {
        if (!WaitUntil(fd, POLLOUT, deadline)) return false;
        // MSG_NOSIGNAL turns a vanished peer into an error return; otherwise SIGPIPE could end the
        // process. A short send continues from where it stopped.
        const auto n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// One line, read by the deadline; nothing when it is too long or late.
std::optional<std::string> ReadLine(int fd, std::size_t limit, ChannelClock::time_point deadline) {
    std::string line;
    char c = 0;
    // With a limit of 64, a line of 64 characters still gets one more turn for its newline; a 65th
    // character ends the loop with nothing.
    while (line.size() <= limit) {
        if (!WaitUntil(fd, POLLIN, deadline) || ::recv(fd, &c, 1, 0) != 1) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
    return std::nullopt;
}

} // namespace

struct OwnerChannel::Impl {
    std::filesystem::path path;
    Handler handler;
    int listener = -1;
    // Serve polls the read end, wake[0]; the destructor writes to wake[1].
    int wake[2] = {-1, -1};
    std::thread thread;

    void Serve() {
        for (;;) {
            pollfd entries[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
            // After EINTR both revents are still zero from the initialisation, so the loop simply
            // polls again.
            if (::poll(entries, 2, -1) < 0 && errno != EINTR) return;
            if (entries[1].revents != 0) return;
            if ((entries[0].revents & POLLIN) == 0) continue;
            const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0) continue;
            Answer(peer);
            ::close(peer);
        }
    }

    void Answer(int peer) {
        // One deadline for the whole exchange, the handler's time included: 0.5 s of reading and 1
        // s in the handler leave 0.5 s for sending.
        const auto deadline = ChannelClock::now() + kPeerDeadline;
        ucred credentials{};
        socklen_t size = sizeof credentials;
        // The kernel supplies these credentials, so the peer cannot choose them. The user must
        // match exactly: root is refused too, unless the server runs as root.
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || credentials.uid != ::geteuid()) {
            core::Log::Warning("Refused a command from another user's process");
            return;
        }
        const auto command = ReadLine(peer, kMaxCommand, deadline);
        if (!command) return;
        std::string answer;
        // An exception leaving the thread's function would terminate the program. After a failure
        // the answer stays empty and the peer just sees the socket close.
        try {
            answer = handler(*command);
        } catch (const std::exception& error) {
            core::Log::Error(std::string("The command failed: ") + error.what());
        }
        SendAll(peer, answer, deadline);
    }
};

OwnerChannel::OwnerChannel(const std::filesystem::path& dataFolder, Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->path = dataFolder / kSocketName;
    impl_->handler = std::move(handler);
    const SocketAddress address(dataFolder);
    // A socket left by a run that ended without cleaning up: the instance
    // lock says none listens on it.
    ::unlink(address.address.sun_path);
    impl_->listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (impl_->listener < 0 || ::bind(impl_->listener, address.Get(), sizeof address.address) != 0
        || ::listen(impl_->listener, 4) != 0 || ::pipe2(impl_->wake, O_CLOEXEC) != 0) {
        // Read before close, which may change errno.
        const std::string why = std::strerror(errno);
        if (impl_->listener >= 0) ::close(impl_->listener);
        throw core::InvalidOperationException("Cannot listen at " + impl_->path.string() + ": " + why);
    }
    ::chmod(address.address.sun_path, 0600);
    // Started last, since Serve uses the listener and the pipe at once. The raw pointer stays
    // valid because the destructor joins the thread before impl_ goes.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Serve(); });
}

OwnerChannel::~OwnerChannel() {
    // The byte wakes the poll in Serve, which has no timeout. A peer being answered is finished
    // first, and only after the join may the descriptors be closed.
    const char stop = 1;
    [[maybe_unused]] const auto written = ::write(impl_->wake[1], &stop, 1);
    impl_->thread.join();
    ::close(impl_->listener);
    ::close(impl_->wake[0]);
    ::close(impl_->wake[1]);
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(impl_->path, ignored);
}

std::optional<std::string> OwnerChannel::Ask(const std::filesystem::path& dataFolder, const std::string& command,
                                             std::chrono::milliseconds within) {
    const auto deadline = ChannelClock::now() + within;
    const SocketAddress address(dataFolder);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    // Any failure to connect, be it a missing file or a socket nobody listens on, means that no
    // server is there.
    if (::connect(fd, address.Get(), sizeof address.address) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    // The answer is whole when the server closes the socket (a command it
    // would not hear is closed on at once, before all of it was sent).
    SendAll(fd, command + "\n", deadline);
    std::string answer;
    char buffer[4096];
    bool whole = false;
    while (WaitUntil(fd, POLLIN, deadline)) {
        const auto n = ::recv(fd, buffer, sizeof buffer, 0);
        // An error ends the answer just as a normal close does: a server that closes with part of
        // the command unread can cause a connection reset here.
        if (n <= 0) {
            whole = true;
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A partial answer is dropped, so callers never take it for a complete one.
    if (!whole)
        throw core::InvalidOperationException("The running program did not answer in time: another process of yours may be "
                                     "holding its command socket. Try again.");
    return answer;
}

} // namespace platform::web
