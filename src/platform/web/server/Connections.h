#pragma once

#include "platform/web/server/ConnectionLimits.h"

#include <httplib.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::web {

// The server's side of its TCP connections, in place of cpp-httplib's
// thread-per-connection loop. One reception thread waits, without a thread
// per connection, for each request's whole head (and a small body) within a
// deadline, and refuses heads with too many headers. Only then does a
// request thread parse and answer it; long-lived answers (event streams) run
// on a pool of their own, so open tabs never take the request threads. At
// most perClient connections stay open per client address: a new one
// replaces that address's oldest one still waiting for its request.
//
// With a TLS context, a connection that opens with a TLS handshake is served
// over TLS; one that does not is served in plain HTTP only from this machine.
class Connections {
public:
    // Parses and answers one request from the stream (httplib's
    // Server::process_request): false or closed ends the connection.
    using Process = std::function<bool(httplib::Stream& stream, bool closeConnection, bool& closed)>;
    // Whether the request, by its request line, is a long-lived answer.
    using LongLived = std::function<bool(std::string_view requestLine)>;

    Connections(ConnectionLimits limits, SSL_CTX* tls, Process process, LongLived longLived);
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // Takes over an accepted socket. Thread-safe.
    void Accept(int socket);
    // Closes every connection and waits for the threads.
    void Stop();

    // Whether a stream's connection came in over TLS.
    static bool OverTls(const httplib::Stream& stream);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A cpp-httplib server (plain or TLS) whose accepted sockets go to
// Connections, which calls back into the library's request handling.
template <class Base>
class ConnectionServer final : public Base {
public:
    template <class... Args>
    explicit ConnectionServer(Args&&... args) : Base(std::forward<Args>(args)...) {
        this->new_task_queue = [] { return new AcceptedInline; };
    }

    void HandOverTo(Connections* connections) { connections_ = connections; }

    bool ProcessRequest(httplib::Stream& stream, bool closeConnection, bool& closed,
                        const std::function<void(httplib::Request&)>& setup) {
        return this->process_request(stream, closeConnection, closed, setup);
    }

    // Binds (port 0: any free port) with a backlog for bursts of
    // connections; the bound port, or -1.
    int Bind(const std::string& host, int port) {
        const int bound = port == 0 ? this->bind_to_any_port(host) : (this->bind_to_port(host, port) ? port : -1);
        if (bound > 0) ::listen(this->svr_sock_, SOMAXCONN);
        return bound;
    }

private:
    // The accept loop's queue: handing a socket over is quick, so it runs at once.
    struct AcceptedInline final : httplib::TaskQueue {
        void enqueue(std::function<void()> job) override { job(); }
        void shutdown() override {}
    };

    bool process_and_close_socket(socket_t socket) override {
        connections_->Accept(socket);
        return true;
    }

    Connections* connections_ = nullptr;
};

} // namespace platform::web
