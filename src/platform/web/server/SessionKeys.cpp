/*
 * Issues and verifies session cookies by recomputing them from one key, which the constructor
 * loads or creates, with no list of sessions. NewSessionCookie joins a random id and its MAC with
 * a dot, SessionOf splits and checks that form, and CsrfToken takes a MAC of the same id under
 * another purpose. A cookie holds as long as the key does.
 */
#include "platform/web/server/SessionKeys.h"

#include "platform/web/server/Secrets.h"

#include <sodium.h>

namespace platform::web {

namespace {

constexpr std::string_view kKeyFile = "session.key";
constexpr std::size_t kSessionIdBytes = 16;

} // namespace

SessionKeys::SessionKeys(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / kKeyFile;
    auto stored = ReadSecretFile(path);
    if (stored && stored->size() == crypto_auth_hmacsha256_KEYBYTES) {
        key_ = std::move(*stored);
        return;
    }
    // The hex text itself is the key and is never decoded: 16 random bytes give the 32 characters
    // the size check expects.
    key_ = RandomHex(crypto_auth_hmacsha256_KEYBYTES / 2);
    WriteSecretFile(path, key_);
}

void SessionKeys::EndAllSessions(const std::filesystem::path& dataFolder) {
    std::filesystem::remove(dataFolder / kKeyFile);
}

std::string SessionKeys::Mac(std::string_view purpose, std::string_view sessionId) const {
    std::string message;
    message.append(purpose).append(":").append(sessionId);
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           reinterpret_cast<const unsigned char*>(key_.data()));
    std::string hex(sizeof mac * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), mac, sizeof mac);
    hex.pop_back();
    return hex;
}

std::string SessionKeys::NewSessionCookie() const {
    const auto id = RandomHex(kSessionIdBytes);
    return id + "." + Mac("session", id);
}

std::optional<std::string> SessionKeys::SessionOf(std::string_view cookieValue) const {
    const auto dot = cookieValue.find('.');
    // 16 bytes make 32 hex digits, so the dot must be at index 32. A value without a dot gives
    // npos and fails here too.
    if (dot != kSessionIdBytes * 2) return std::nullopt;
    const auto id = cookieValue.substr(0, dot);
    if (!SecretsEqual(cookieValue.substr(dot + 1), Mac("session", id))) return std::nullopt;
    return std::string(id);
}

std::string SessionKeys::CsrfToken(std::string_view sessionId) const {
    return Mac("csrf", sessionId);
}

} // namespace platform::web
