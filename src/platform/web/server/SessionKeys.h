#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// Signs session cookies with a key kept in the data folder, so that a
// restarted server still knows the sessions it gave out. A session is a
// random id; its cookie value carries the id and a MAC over it, and its CSRF
// token is derived from the id with the same key.
class SessionKeys {
public:
    // Reads the key from folder/session.key, making it (mode 0600) when
    // there is none or it is damaged.
    explicit SessionKeys(const std::filesystem::path& dataFolder);

    // Forgets the key, so that every session given out so far ends at the
    // next start: each browser signs in again. Only while no server runs.
    static void EndAllSessions(const std::filesystem::path& dataFolder);

    // A new session's cookie value.
    std::string NewSessionCookie() const;

    // The session id a cookie value carries, when the MAC holds.
    std::optional<std::string> SessionOf(std::string_view cookieValue) const;

    // The token the session's pages send in the CSRF header.
    std::string CsrfToken(std::string_view sessionId) const;

private:
    std::string Mac(std::string_view purpose, std::string_view sessionId) const;

    std::string key_;
};

} // namespace platform::web
