/*
 * Opens, checks and ends sessions against a map of live ones that is mirrored in a file, while
 * cookies and secrets are recomputed from one key and not stored. Open adds an entry; Check,
 * CheckCookie and ProvenSecret all go through Live, which verifies the cookie's MAC, looks up the
 * hashed id and then drops or refreshes the entry. The public instance methods hold the mutex
 * throughout, and Live, Save and Mac rely on that, taking no lock themselves.
 */
#include "platform/web/server/Sessions.h"

#include "platform/web/server/KeyProof.h"
#include "platform/web/server/Secrets.h"

#include <sodium.h>

#include <sstream>

namespace platform::web {

namespace {

constexpr std::string_view kKeyFile = "session.key";
constexpr std::string_view kSessionsFile = "sessions";
constexpr std::size_t kSessionIdBytes = 16;
// Last uses are kept to the hour, so that a busy session does not write
// the file on every request.
constexpr auto kUseGranularity = std::chrono::hours(1);

std::string NewKey() { return RandomHex(crypto_auth_hmacsha256_KEYBYTES / 2); }

// What the file holds of a session: a hash of its id, so that the file
// alone names no session.
std::string IdHash(std::string_view id) {
    // 16 bytes become 32 hex digits without spaces, so the hash reads back as one field of a line.
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(id.data()), id.size(), nullptr, 0);
    std::string hex(sizeof hash * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), hash, sizeof hash);
    hex.pop_back();
    return hex;
}

std::chrono::system_clock::time_point ToTheHour(std::chrono::system_clock::time_point time) {
    // 14:05 and 14:59 both become 14:00, so idle time is counted from the start of the hour of the
    // last use.
    return std::chrono::floor<std::chrono::hours>(time);
}

} // namespace

Sessions::Sessions(std::filesystem::path dataFolder, std::chrono::seconds idleLimit, Clock clock)
    : folder_(std::move(dataFolder)), idleLimit_(idleLimit), clock_(std::move(clock)) {
    auto stored = ReadSecretFile(folder_ / kKeyFile);
    if (stored && stored->size() == crypto_auth_hmacsha256_KEYBYTES) {
        key_ = std::move(*stored);
    } else {
        key_ = NewKey();
        WriteSecretFile(folder_ / kKeyFile, key_);
        // Cookies made with an earlier key can no longer verify, so the entries they belonged to
        // go with it.
        WriteSecretFile(folder_ / kSessionsFile, "");
    }
    std::istringstream lines(ReadSecretFile(folder_ / kSessionsFile).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string hash;
        long long seconds = 0;
        Stored entry;
        // A session without a key of its browser's can only be used with
        // the secret its page was given, and a page holds that in memory
        // only: one from before this run is either gone or a leftover copy.
        if (!(fields >> hash >> seconds >> entry.publicKey)) continue;
        entry.lastUse = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
        stored_[hash] = std::move(entry);
    }
}

void Sessions::EndAllStored(const std::filesystem::path& dataFolder) {
    std::filesystem::remove(dataFolder / kKeyFile);
    std::filesystem::remove(dataFolder / kSessionsFile);
}

std::string Sessions::Mac(std::string_view purpose, std::string_view id) const {
    std::string message;
    // The purpose keeps the two credentials apart: "session:" and "secret:" before the same id
    // give unrelated MACs, so the cookie does not reveal the secret.
    message.append(purpose).append(":").append(id);
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           reinterpret_cast<const unsigned char*>(key_.data()));
    std::string hex(sizeof mac * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), mac, sizeof mac);
    hex.pop_back();
    return hex;
}

// Rewrites the whole file from the map, so call it after each change with the mutex held. A
// session without a public key gets a line of two fields, which the constructor skips when it
// reads the file back.
void Sessions::Save() {
    std::string content;
    for (const auto& [hash, entry] : stored_) {
        content += hash + " "
                   + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(entry.lastUse.time_since_epoch()).count());
        if (!entry.publicKey.empty()) content += " " + entry.publicKey;
        content += "\n";
    }
    WriteSecretFile(folder_ / kSessionsFile, content);
}

Sessions::Issued Sessions::Open(std::string publicKey) {
    std::lock_guard lock(mutex_);
    auto id = RandomHex(kSessionIdBytes);
    const auto now = clock_();
    // The ones that lapsed go at the same time, so the file stays small.
    std::erase_if(stored_, [&](const auto& item) { return now - item.second.lastUse > idleLimit_; });
    stored_[IdHash(id)] = Stored{ToTheHour(now), std::move(publicKey)};
    Save();
    return {id, id + "." + Mac("session", id), Mac("secret", id)};
}

// The pointer leads into stored_, so it may be used only while the caller still holds the mutex
// and has not erased the entry.
std::optional<std::pair<std::string, Sessions::Stored*>> Sessions::Live(std::string_view cookie) {
    const auto dot = cookie.find('.');
    if (dot != kSessionIdBytes * 2) return std::nullopt;
    const auto id = cookie.substr(0, dot);
    if (!SecretsEqual(cookie.substr(dot + 1), Mac("session", id))) return std::nullopt;
    // A good MAC is not enough: the cookie of a session that was signed out still verifies, and
    // only its missing entry turns it away.
    const auto found = stored_.find(IdHash(id));
    if (found == stored_.end()) return std::nullopt;
    const auto now = clock_();
    // Idle for exactly the limit is still live; only more than that ends the session.
    if (now - found->second.lastUse > idleLimit_) {
        stored_.erase(found);
        Save();
        return std::nullopt;
    }
    // The stored time is already cut to the hour, so uses at 14:05 and 14:50 write nothing new,
    // and one at 15:02 saves 15:00.
    if (ToTheHour(now) != found->second.lastUse) {
        found->second.lastUse = ToTheHour(now);
        Save();
    }
    return std::pair{std::string(id), &found->second};
}

std::optional<std::string> Sessions::Check(std::string_view cookie, std::string_view secret) {
    std::lock_guard lock(mutex_);
    auto live = Live(cookie);
    if (!live || !SecretsEqual(secret, Mac("secret", live->first))) return std::nullopt;
    return std::move(live->first);
}

std::optional<std::string> Sessions::CheckCookie(std::string_view cookie) {
    std::lock_guard lock(mutex_);
    auto live = Live(cookie);
    if (!live) return std::nullopt;
    return std::move(live->first);
}

std::optional<std::string> Sessions::ProvenSecret(std::string_view cookie, std::string_view message,
                                                  std::string_view signature) {
    std::lock_guard lock(mutex_);
    const auto live = Live(cookie);
    // A session opened without a public key has nothing to check a signature against, so its
    // secret cannot be had again this way.
    if (!live || live->second->publicKey.empty() || !SignatureVerifies(live->second->publicKey, message, signature))
        return std::nullopt;
    // The same value Open returned, since the key and the id are the same.
    return Mac("secret", live->first);
}

void Sessions::End(std::string_view id) {
    std::lock_guard lock(mutex_);
    // An unknown or already ended id erases nothing and leaves the file alone.
    if (stored_.erase(IdHash(id)) > 0) Save();
}

void Sessions::EndAll() {
    std::lock_guard lock(mutex_);
    key_ = NewKey();
    stored_.clear();
    // Either write alone shuts old cookies out after a restart: the new key breaks their MACs, and
    // the empty list their lookup.
    WriteSecretFile(folder_ / kKeyFile, key_);
    Save();
}

} // namespace platform::web
