#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"

#include <filesystem>
#include <mutex>
#include <string_view>

namespace platform::web {

// The owner's app-lock passphrase, kept only as an argon2id hash in the data
// folder. Wrong answers make the next attempt wait longer and longer, so the
// passphrase cannot be guessed quickly; the wait is measured on the process
// clock.
class OwnerPassphrase {
public:
    enum class Outcome { Accepted, Refused, TooSoon, NotSet };
    struct Result {
        Outcome outcome;
        core::TimeSpan retryAfter;   // for TooSoon and after a refusal: the wait before the next attempt
    };

    explicit OwnerPassphrase(std::filesystem::path dataFolder);

    bool IsSet() const;
    // Throws core::ArgumentException for an empty passphrase.
    void Set(std::string_view passphrase);
    void Clear();
    Result Verify(std::string_view passphrase);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
    int failures_ = 0;
    core::DateTime nextAttempt_;
};

} // namespace platform::web
