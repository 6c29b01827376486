#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::web {

// The sessions the server gave out and that are still good. A session is a
// random id with two credentials: a cookie (the id and a MAC over it) and a
// secret (another MAC over the id) that the page keeps in its own origin's
// storage and sends in a header. A cookie reaches every server on the same
// host whatever its port, so it is never enough alone; the secret reaches
// no other origin. The MACs use a key kept in the data folder, so that a
// restarted server still knows its sessions.
//
// A session ends when its browser signs out, when it has not been used for
// the idle limit, or when all end at once (a new key). The live sessions are
// kept in dataFolder/sessions (0600), one line each: a hash of the id, the
// time of its last use, to the hour, and the browser's public key. A
// session opened without a key ends with the server. Thread-safe.
class Sessions {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Reads the key from folder/session.key, making it (mode 0600) when
    // there is none or it is damaged, and the live sessions.
    Sessions(std::filesystem::path dataFolder, std::chrono::seconds idleLimit, Clock clock);

    // Ends every session at the next start: each browser signs in again.
    // Only while no server runs on the folder.
    static void EndAllStored(const std::filesystem::path& dataFolder);

    struct Issued {
        std::string id;
        std::string cookie;
        std::string secret;
    };
    // With the browser's public key (base64, see KeyProof.h) or none.
    Issued Open(std::string publicKey = {});

    // The session's secret, for a live session whose key signed the message.
    std::optional<std::string> ProvenSecret(std::string_view cookie, std::string_view message,
                                            std::string_view signature);

    // The live session both credentials belong to (and it counts as used),
    // or nothing.
    std::optional<std::string> Check(std::string_view cookie, std::string_view secret);
    // The live session the cookie alone names: for what the browser fetches
    // by itself (pictures, downloads), where an unguessable address is the
    // other half.
    std::optional<std::string> CheckCookie(std::string_view cookie);

    void End(std::string_view id);
    // A new key: no cookie or secret given out so far is good any more.
    void EndAll();

private:
    struct Stored {
        std::chrono::system_clock::time_point lastUse;  // to the hour
        std::string publicKey;
    };
    // The id and its entry of a live session's cookie.
    std::optional<std::pair<std::string, Stored*>> Live(std::string_view cookie);
    std::string Mac(std::string_view purpose, std::string_view id) const;
    void Save();

    std::filesystem::path folder_;
    std::chrono::seconds idleLimit_;
    Clock clock_;
    std::mutex mutex_;
    std::string key_;
    // By the hash of the id.
    std::map<std::string, Stored> stored_;
};

} // namespace platform::web
