#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform::web {

// What the server grants one connection and one client.
struct ConnectionLimits {
    // A request's head (and a small body) must have arrived within this
    // time of the connection's arrival or of the previous answer on it.
    std::chrono::milliseconds headTimeout{10000};
    std::size_t maxHeaders = 100;
    std::size_t maxHeadBytes = 64 * 1024;
    // A body up to this size arrives in full before a thread takes the request.
    std::size_t bufferedBodyBytes = 64 * 1024;
    // A larger body, read on a request thread, must keep up this pace after
    // a head start of headTimeout.
    std::uint64_t minBodyBytesPerSecond = 16 * 1024;
    std::size_t perClient = 64;         // open connections from one address
    std::size_t requestThreads = 24;
    std::size_t streamThreads = 12;     // long-lived answers (event streams)
    std::chrono::milliseconds writeTimeout{5000};
};

} // namespace platform::web
