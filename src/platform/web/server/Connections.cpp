/*
 * Moves each connection between one reception thread and two thread pools, with exactly one owner
 * at a time, passed along as a unique_ptr. Accept puts a new socket into arrivals and wakes
 * Receive, which keeps it in a local list and calls Advance until a request is ready, the
 * connection fails or its deadline passes. Serve then hands it to a pool, where a ConnectionStream
 * feeds the buffered bytes and then the socket to the process callback. Afterwards the connection
 * either returns through arrivals or ends in Forget. The mutex guards arrivals, perClient and
 * busy, and Stop must end the reception before it shuts down the pools.
 */
#include "platform/web/server/Connections.h"

#include "platform/core/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace platform::web {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 16 * 1024;
// The request that reaches this count is processed with closeConnection set: the 99th may still
// leave the connection open, the 100th does not.
constexpr std::size_t kMaxRequestsPerConnection = 100;
constexpr unsigned char kTlsHandshakeRecord = 0x16;

// For a family other than IPv4 or IPv6 the text is empty and port keeps the value it had.
std::string AddressText(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return text;
}

bool IsLoopback(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr) >> 24) == 127;
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

// Rounds up, so that a remainder of 0.3 ms becomes 1 and not a zero timeout that would make the
// caller spin. A time already past gives 0, and the cap of one minute keeps the value within
// poll's int.
int Milliseconds(Clock::duration duration) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
}

// Waits until the socket is ready for events or the deadline passes.
bool WaitFor(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, Milliseconds(deadline - now));
        // A signal does not lengthen the wait, because the next round works out the time left from
        // the same fixed deadline.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        // A hang-up counts as ready: the next read then delivers what is left, or reports the end.
        return (entry.revents & (POLLERR | POLLNVAL)) == 0 && (entry.revents & (events | POLLHUP)) != 0;
    }
}

// Where a request's head ends (after its blank line), or npos.
std::size_t HeadEnd(std::string_view data) {
    // Both line ending styles are accepted, and the one that ends first wins. npos is the largest
    // value, so min drops a style that was not found. For "GET / HTTP/1.1\r\n\r\n" the blank line
    // is found at 14 and the result is 18, the offset of the first body byte.
    const auto crlf = data.find("\r\n\r\n");
    const auto lf = data.find("\n\n");
    const auto end = std::min(crlf == std::string_view::npos ? crlf : crlf + 4, lf == std::string_view::npos ? lf : lf + 2);
    return end;
}

std::string LowerCopy(std::string_view text) {
    std::string lower(text);
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

struct HeadFacts {
    std::size_t headers = 0;
    std::uint64_t contentLength = 0;
    bool waitsForBody = false;   // chunked, or a client waiting for "100 Continue"
};

// Gathers just what Advance needs to decide whether to wait for more. The scan starts after the
// first newline, so the request line is not counted as a header.
HeadFacts Facts(std::string_view head) {
    HeadFacts facts;
    std::size_t start = head.find('\n');
    while (start != std::string_view::npos && start + 1 < head.size()) {
        const auto end = head.find('\n', start + 1);
        auto line = head.substr(start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        start = end;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) break;
        ++facts.headers;
        const auto colon = line.find(':');
        // A line without a colon still counts towards the header limit, but has no name to look
        // at.
        if (colon == std::string_view::npos) continue;
        const auto name = LowerCopy(line.substr(0, colon));
        auto value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        if (name == "content-length") {
            std::uint64_t length = 0;
            for (const char c : value) {
                if (c < '0' || c > '9') break;
                length = length * 10 + static_cast<std::uint64_t>(c - '0');
                // Stopping just above 2^50 keeps the sum from overflowing: the largest value
                // multiplied is 2^50, and ten times that plus 9 fits easily in 64 bits.
                if (length > (1ull << 50)) break;
            }
            facts.contentLength = length;
        } else if (name == "transfer-encoding" || name == "expect") {
            facts.waitsForBody = true;
        }
    }
    return facts;
}

std::size_t LineCount(std::string_view data) { return static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n')); }

// Owns the socket and the TLS session. Whoever holds the unique_ptr is the thread that may read,
// write or change it, so the fields need no lock.
struct Connection {
    int socket = -1;
    SSL* tls = nullptr;
    enum class Phase { Sniffing, Handshaking, Reading } phase = Phase::Reading;
    bool wantsWrite = false;       // the TLS handshake waits to write
    bool loopback = false;
    bool peerClosed = false;       // the client has shut its side: it sends nothing more
    std::string address;
    int port = 0;
    std::string localAddress;
    int localPort = 0;
    std::string buffer;            // received, not yet parsed
    // Set by Receive whenever the connection arrives, new or back from an answer. One deadline
    // covers the handshake, the head and a small body, and progress does not extend it.
    Clock::time_point deadline;
    std::uint64_t serial = 0;      // arrival order, for replacing the oldest
    std::size_t requests = 0;
    // The head and body of the request being answered; 0 when its length
    // is not known ahead (chunked).
    std::uint64_t requestBytes = 0;

    ~Connection() {
        // The session goes before the descriptor it uses. SSL_set_fd does not make the session the
        // socket's owner, so the socket is closed separately.
        if (tls) SSL_free(tls);
        if (socket >= 0) ::close(socket);
    }

    // Reads what is there without waiting: >0 bytes, 0 nothing yet, -1 closed or failed.
    ssize_t ReadSome(char* data, std::size_t size) {
        if (tls) {
            // SSL_get_error also looks at the thread's error queue. One thread serves many
            // connections, so an old entry left by another one would make a mere "try again" look
            // like a failure.
            ERR_clear_error();
            const int got = SSL_read(tls, data, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
            if (got > 0) return got;
            const int error = SSL_get_error(tls, got);
            return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? 0 : -1;
        }
        // The socket is non-blocking, set so by Accept, hence EAGAIN means nothing has come yet. A
        // recv of 0 is the peer's end of data and becomes -1, since 0 is taken here for "nothing
        // yet".
        for (;;) {
            const auto got = ::recv(socket, data, size, 0);
            if (got > 0) return got;
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
            return -1;
        }
    }

    // Writes what the socket takes now: bytes written, 0 none, -1 failed.
    ssize_t WriteSome(const char* data, std::size_t size) {
        if (tls) {
            ERR_clear_error();
            const int put = SSL_write(tls, data, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
            if (put > 0) return put;
            const int error = SSL_get_error(tls, put);
            return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? 0 : -1;
        }
        for (;;) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE,
            // which would end the process by default.
            const auto put = ::send(socket, data, size, MSG_NOSIGNAL);
            if (put >= 0) return put;
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
        }
    }

    // Bytes the TLS layer has already decrypted no longer make the socket readable, so poll alone
    // would wait although data is at hand.
    bool Pending() const { return !buffer.empty() || (tls && SSL_pending(tls) > 0); }
};

// One request's view of its connection for the HTTP parser: first what the
// reception buffered, then the socket, within the body's pace.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(Connection& connection, const ConnectionLimits& limits, bool longLived)
        : connection_(connection), limits_(limits), longLived_(longLived), start_(Clock::now()) {}

    bool OverTls() const { return connection_.tls != nullptr; }
    // What the request's handling took of the connection's data.
    std::uint64_t Consumed() const { return fromBuffer_ + fromSocket_; }

    bool is_readable() const override {
        return connection_.Pending() || WaitFor(connection_.socket, POLLIN, ReadDeadline());
    }

    // For a long-lived answer a peer that has shut its side is gone too: a
    // closed tab's stream must not wait for a write to fail before it gives
    // up its place. Any other answer is still written to it.
    bool is_writable() const override {
        const short gone = longLived_ ? POLLRDHUP : 0;
        pollfd entry{connection_.socket, static_cast<short>(POLLOUT | gone), 0};
        if (::poll(&entry, 1, Milliseconds(limits_.writeTimeout)) <= 0) return false;
        return (entry.revents & (POLLERR | POLLHUP | POLLNVAL | gone)) == 0;
    }

    ssize_t read(char* data, std::size_t size) override {
        // Buffered bytes are handed out first and removed. What the parser leaves, such as the
        // start of a pipelined request, stays in the buffer for the connection's next round.
        if (!connection_.buffer.empty()) {
            const auto n = std::min(size, connection_.buffer.size());
            std::memcpy(data, connection_.buffer.data(), n);
            connection_.buffer.erase(0, n);
            fromBuffer_ += n;
            return static_cast<ssize_t>(n);
        }
        for (;;) {
            // Reads before it waits, because data may already sit in the TLS layer where poll
            // cannot see it.
            const auto got = connection_.ReadSome(data, size);
            if (got > 0) {
                fromSocket_ += static_cast<std::uint64_t>(got);
                return got;
            }
            if (got < 0 || !WaitFor(connection_.socket, POLLIN, ReadDeadline())) return -1;
        }
    }

    // Returns the full size or -1, never a partial count, and so hides the short writes of
    // WriteSome from the parser.
    ssize_t write(const char* data, std::size_t size) override {
        std::size_t written = 0;
        while (written < size) {
            const auto put = connection_.WriteSome(data + written, size - written);
            if (put < 0) return -1;
            if (put > 0) {
                written += static_cast<std::size_t>(put);
                continue;
            }
            // The timeout starts anew at each wait: it limits how long the client may stall, not
            // how long the whole answer may take.
            if (!WaitFor(connection_.socket, POLLOUT, Clock::now() + limits_.writeTimeout)) return -1;
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = connection_.address;
        port = connection_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = connection_.localAddress;
        port = connection_.localPort;
    }
    socket_t socket() const override { return connection_.socket; }

private:
    // A head start, then the slowest pace a body may keep.
    Clock::time_point ReadDeadline() const {
        // At a minimum of 1000 bytes per second, 5000 bytes read from the socket move the deadline
        // 5 seconds on. Bytes from the buffer do not count, as they came before this request was
        // served. The max keeps a minimum of 0 from dividing by zero.
        const auto paced = std::chrono::milliseconds(fromSocket_ * 1000 / std::max<std::uint64_t>(limits_.minBodyBytesPerSecond, 1));
        return start_ + limits_.headTimeout + paced;
    }

    Connection& connection_;
    const ConnectionLimits& limits_;
    bool longLived_;
    Clock::time_point start_;
    std::uint64_t fromBuffer_ = 0;
    std::uint64_t fromSocket_ = 0;
};

} // namespace

struct Connections::Impl {
    Impl(ConnectionLimits limitsIn, SSL_CTX* tlsIn, Process processIn, LongLived longLivedIn)
        : limits(limitsIn), tls(tlsIn), process(std::move(processIn)), longLived(std::move(longLivedIn)),
          wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), requests(limits.requestThreads),
          streams(limits.streamThreads) {
        // Started in the body, not in the initializer list: the flag, the mutex and the containers
        // are declared after the thread, and Receive uses them at once.
        reception = std::thread([this] { Receive(); });
    }

    ConnectionLimits limits;
    SSL_CTX* tls;
    Process process;
    LongLived longLived;
    // An event counter that Receive polls beside the sockets. Being non-blocking, it cannot stall
    // the thread that reads it.
    int wake;
    httplib::ThreadPool requests;
    httplib::ThreadPool streams;
    std::thread reception;
    std::atomic<bool> stopping{false};
    std::uint64_t serials = 0;      // reception thread only

    std::mutex mutex;
    std::vector<std::unique_ptr<Connection>> arrivals;   // new, or back after an answer
    std::map<std::string, std::size_t> perClient;        // open connections by address
    std::set<Connection*> busy;                          // on a request or stream thread

    // The counter stays above zero until it is read, so a wake that comes between taking the
    // arrivals and calling poll is not lost. Several wakes merge into one.
    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }

    void Arrive(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(mutex);
            arrivals.push_back(std::move(connection));
        }
        Wake();
    }

    // Ends a connection that was counted in perClient. It takes the mutex itself, so the caller
    // must not hold it. The entry is erased when its count falls to 0, so the map holds no
    // addresses without connections.
    void Forget(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex);
        const auto found = perClient.find(connection->address);
        if (found != perClient.end() && --found->second == 0) perClient.erase(found);
        connection.reset();
    }

    // A short answer from the reception, then the end of the connection.
    static void Answer(Connection& connection, std::string_view status, std::string_view why) {
        std::string response = "HTTP/1.1 ";
        response.append(status).append("\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n");
        response.append("Content-Length: ").append(std::to_string(why.size())).append("\r\n\r\n").append(why);
        // One attempt, with the result ignored: waiting for a slow client here would hold up all
        // the connections the reception looks after.
        connection.WriteSome(response.data(), response.size());
    }

    enum class Step { Wait, Ready, Close };
    Step Advance(Connection& connection);
    void Receive();
    void Serve(std::unique_ptr<Connection> connection);
};

// Runs on the reception thread and never waits. It may be called again after each Wait, as phase
// and buffer keep the progress made, and one call can pass through several phases.
Connections::Impl::Step Connections::Impl::Advance(Connection& connection) {
    if (connection.phase == Connection::Phase::Sniffing) {
        unsigned char first = 0;
        // Peeks, so that the byte stays in the socket for the handshake or the HTTP parser that
        // reads it next.
        const auto got = ::recv(connection.socket, &first, 1, MSG_PEEK);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Step::Wait;
        if (got <= 0) return Step::Close;
        if (first == kTlsHandshakeRecord) {
            connection.tls = SSL_new(tls);
            if (!connection.tls || SSL_set_fd(connection.tls, connection.socket) != 1) return Step::Close;
            // Partial writes let SSL_write report the part it has sent, as WriteSome promises. The
            // other mode allows a retry to pass the same bytes from a different address.
            SSL_set_mode(connection.tls, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_ENABLE_PARTIAL_WRITE);
            connection.phase = Connection::Phase::Handshaking;
        } else if (connection.loopback) {
            connection.phase = Connection::Phase::Reading;
        } else {
            Answer(connection, "400 Bad Request", "This address is served over https:// only.\n");
            return Step::Close;
        }
    }
    if (connection.phase == Connection::Phase::Handshaking) {
        ERR_clear_error();
        const int done = SSL_accept(connection.tls);
        if (done != 1) {
            const int error = SSL_get_error(connection.tls, done);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return Step::Close;
            // Tells Receive which event to poll for. Waiting for input while the handshake has
            // output to send could leave both sides waiting.
            connection.wantsWrite = error == SSL_ERROR_WANT_WRITE;
            return Step::Wait;
        }
        connection.wantsWrite = false;
        connection.phase = Connection::Phase::Reading;
    }

    // Room for the largest head plus the largest body waited for, so a full buffer always leads to
    // a decision: either no head end is found and the request is refused, or everything needed is
    // there.
    const auto most = limits.maxHeadBytes + limits.bufferedBodyBytes;
    char chunk[kReadChunk];
    // Reads until nothing is left or the buffer is full. Decrypted bytes left in the TLS layer
    // would not wake the next poll.
    while (connection.buffer.size() < most && !connection.peerClosed) {
        const auto got = connection.ReadSome(chunk, std::min(sizeof chunk, most - connection.buffer.size()));
        // A client may shut its side once it has sent its request: what it
        // sent is still answered.
        if (got < 0) connection.peerClosed = true;
        if (got <= 0) break;
        connection.buffer.append(chunk, static_cast<std::size_t>(got));
    }

    const std::string_view data = connection.buffer;
    // The end is sought only within maxHeadBytes, so a longer head is refused even when its blank
    // line has already been received.
    const auto end = HeadEnd(data.substr(0, std::min(data.size(), limits.maxHeadBytes)));
    if (end == std::string_view::npos) {
        // The extra 1 is the request line. With a limit of 100 headers, 101 newlines are still
        // fine and the 102nd refuses the request without waiting for the blank line.
        if (data.size() >= limits.maxHeadBytes || LineCount(data) > limits.maxHeaders + 1) {
            Answer(connection, "431 Request Header Fields Too Large", "Too many or too large headers\n");
            return Step::Close;
        }
        return connection.peerClosed ? Step::Close : Step::Wait;
    }
    const auto facts = Facts(data.substr(0, end));
    if (facts.headers > limits.maxHeaders) {
        Answer(connection, "431 Request Header Fields Too Large", "Too many or too large headers\n");
        return Step::Close;
    }
    // A small body arrives in full too, so that a slow sender never holds a thread.
    if (!facts.waitsForBody && facts.contentLength <= limits.bufferedBodyBytes
        && data.size() < end + facts.contentLength)
        return connection.peerClosed ? Step::Close : Step::Wait;
    // A head of 200 bytes with a Content-Length of 50 gives 250, which Serve compares with the
    // bytes consumed. The 0 for an unknown length turns that check off.
    connection.requestBytes = facts.waitsForBody ? 0 : end + facts.contentLength;
    return Step::Ready;
}

void Connections::Impl::Receive() {
    // Only this thread touches the list, so it needs no lock. New items go to the back, so the
    // first match for an address is the one that has waited longest.
    std::list<std::unique_ptr<Connection>> waiting;
    std::vector<pollfd> entries;
    std::vector<Connection*> polled;

    const auto close = [this](std::unique_ptr<Connection> connection) { Forget(std::move(connection)); };

    while (!stopping) {
        std::vector<std::unique_ptr<Connection>> arrived;
        {
            std::lock_guard lock(mutex);
            // Swapping keeps the lock short and lets the code below call Forget, which locks the
            // same mutex.
            arrived.swap(arrivals);
        }
        const auto now = Clock::now();
        std::vector<Connection*> toAdvance;
        for (auto& connection : arrived) {
            connection->deadline = now + limits.headTimeout;
            // Serial 0 marks a connection not yet counted. One that returns after an answer still
            // holds its place in perClient and skips the cap.
            if (connection->serial == 0) {
                connection->serial = ++serials;
                // Over the address's cap, its oldest connection that waits
                // for a request gives way; with none, the new one is refused.
                bool admitted = true;
                {
                    std::unique_lock lock(mutex);
                    auto& count = perClient[connection->address];
                    if (count >= limits.perClient) {
                        const auto oldest = std::find_if(waiting.begin(), waiting.end(), [&](const auto& other) {
                            return other->address == connection->address;
                        });
                        if (oldest != waiting.end()) {
                            auto evicted = std::move(*oldest);
                            waiting.erase(oldest);
                            // Forget locks the mutex too, and locking it twice on one thread would
                            // deadlock.
                            lock.unlock();
                            close(std::move(evicted));
                            lock.lock();
                        } else {
                            admitted = false;
                        }
                    }
                    // Looked up again instead of using count: with a cap of 1, Forget has brought
                    // the entry to 0 and erased it, which leaves that reference dangling.
                    if (admitted) ++perClient[connection->address];
                }
                if (!admitted) {
                    Answer(*connection, "503 Service Unavailable", "Too many connections\n");
                    // Destroyed directly and not through Forget, because it was never counted.
                    connection.reset();
                    continue;
                }
            }
            toAdvance.push_back(connection.get());
            waiting.push_back(std::move(connection));
        }

        // What arrived may already hold a whole request (a pipelined one, or
        // bytes the TLS layer has read ahead).
        const auto step = [&](Connection* connection) {
            // The pointer is only compared, not followed, until it is found in the list. A
            // connection evicted, closed or handed to a pool earlier in the same round is simply
            // skipped.
            const auto found = std::find_if(waiting.begin(), waiting.end(),
                                            [&](const auto& item) { return item.get() == connection; });
            if (found == waiting.end()) return;
            const auto next = Advance(*connection);
            if (next == Step::Wait) return;
            auto owned = std::move(*found);
            waiting.erase(found);
            if (next == Step::Close) return close(std::move(owned));
            Serve(std::move(owned));
        };
        for (auto* connection : toAdvance) step(connection);

        // Slot 0 is the wake counter, and the null in polled keeps both vectors at the same index.
        entries.assign(1, pollfd{wake, POLLIN, 0});
        polled.assign(1, nullptr);
        auto nearest = Clock::now() + std::chrono::seconds(60);
        for (const auto& connection : waiting) {
            entries.push_back({connection->socket, static_cast<short>(connection->wantsWrite ? POLLOUT : POLLIN), 0});
            polled.push_back(connection.get());
            nearest = std::min(nearest, connection->deadline);
        }
        const int ready = ::poll(entries.data(), entries.size(), Milliseconds(nearest - Clock::now()));
        if (ready < 0 && errno != EINTR) {
            core::Log::Error(std::string("The connections' poll failed: ") + std::strerror(errno));
            break;
        }
        if (entries[0].revents) {
            std::uint64_t count = 0;
            // Resets the counter to zero; otherwise every later poll would return at once.
            [[maybe_unused]] const auto read = ::read(wake, &count, sizeof count);
        }
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (entries[i].revents) step(polled[i]);

        const auto later = Clock::now();
        // Expiry comes after the ready sockets were advanced, so a request completed in this round
        // is served even if its deadline has just passed.
        for (auto it = waiting.begin(); it != waiting.end();) {
            if ((*it)->deadline > later) {
                ++it;
                continue;
            }
            auto expired = std::move(*it);
            it = waiting.erase(it);
            close(std::move(expired));
        }
    }
    for (auto& connection : waiting) close(std::move(connection));
}

void Connections::Impl::Serve(std::unique_ptr<Connection> connection) {
    const std::string_view data = connection->buffer;
    const bool lasting = longLived && longLived(data.substr(0, data.find('\n')));
    auto& pool = lasting ? streams : requests;
    {
        // Entered before the job is queued. Stop joins the reception first, so by then each
        // connection given to a pool is in busy until its job takes it out.
        std::lock_guard lock(mutex);
        busy.insert(connection.get());
    }
    // std::function needs a copyable job.
    auto shared = std::make_shared<std::unique_ptr<Connection>>(std::move(connection));
    pool.enqueue([this, shared, lasting] {
        auto owned = std::move(*shared);
        bool keep = false;
        // A job still queued when Stop begins skips the answer and just closes its connection.
        if (!stopping) {
            ConnectionStream stream(*owned, limits, lasting);
            bool closed = false;
            ++owned->requests;
            try {
                keep = process(stream, owned->requests >= kMaxRequestsPerConnection || owned->peerClosed, closed)
                       && !closed && !owned->peerClosed;
                // A request refused before its body was read leaves the body
                // where the next request's head would be.
                if (stream.Consumed() < owned->requestBytes) keep = false;
            } catch (const std::exception& error) {
                // The exception skipped the assignment, so keep is still false and the connection
                // is closed.
                core::Log::Error(std::string("A connection failed: ") + error.what());
            }
        }
        {
            // Must come before the connection is passed on or destroyed, since Stop follows the
            // raw pointers in busy.
            std::lock_guard lock(mutex);
            busy.erase(owned.get());
        }
        if (keep && !stopping) Arrive(std::move(owned));
        else Forget(std::move(owned));
    });
}

Connections::Connections(ConnectionLimits limits, SSL_CTX* tls, Process process, LongLived longLived)
    : impl_(std::make_unique<Impl>(limits, tls, std::move(process), std::move(longLived))) {}

// The counter is closed only after Stop, because jobs still running may call Wake.
Connections::~Connections() {
    Stop();
    if (impl_->wake >= 0) ::close(impl_->wake);
}

void Connections::Accept(int socket) {
    // Takes ownership of the socket first, so that each early return below closes it.
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    if (impl_->stopping) return;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return;
    connection->address = AddressText(peer, connection->port);
    connection->loopback = IsLoopback(peer);
    sockaddr_storage local{};
    length = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        connection->localAddress = AddressText(local, connection->localPort);
    // An answer's head and body are separate writes: without this the body
    // of every answer after the first on a kept connection waits for the
    // client's delayed acknowledgement (Nagle's algorithm).
    const int one = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    ::fcntl(socket, F_SETFD, FD_CLOEXEC);
    // Without a TLS context there is nothing to tell apart, and reading starts at once.
    connection->phase = impl_->tls ? Connection::Phase::Sniffing : Connection::Phase::Reading;
    impl_->Arrive(std::move(connection));
}

void Connections::Stop() {
    auto& impl = *impl_;
    // The exchange lets only the first call do the work, so the destructor may follow an explicit
    // Stop.
    if (impl.stopping.exchange(true)) return;
    impl.Wake();
    // Joined before the pools shut down, so that Serve cannot queue a job on a pool that has
    // ended.
    if (impl.reception.joinable()) impl.reception.join();
    {
        // Wakes the threads that wait on a client.
        std::lock_guard lock(impl.mutex);
        // Shuts the socket down but does not close it: the descriptor still belongs to a
        // connection in use, and a closed number could be given to another file.
        for (auto* connection : impl.busy) ::shutdown(connection->socket, SHUT_RDWR);
        impl.arrivals.clear();
    }
    impl.requests.shutdown();
    impl.streams.shutdown();
    // A job that checked the flag just before it was set may have put its connection into arrivals
    // since the first clear. With the pools ended, no job can add another.
    std::lock_guard lock(impl.mutex);
    impl.arrivals.clear();
}

bool Connections::OverTls(const httplib::Stream& stream) {
    // A stream of any other type gives null here and counts as not TLS.
    const auto* ours = dynamic_cast<const ConnectionStream*>(&stream);
    return ours && ours->OverTls();
}

} // namespace platform::web
