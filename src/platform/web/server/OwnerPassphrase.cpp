/*
 * Stores the passphrase as a salted hash in one file and checks attempts against it. Verify keeps
 * a count of wrong answers in a row, from which DelayAfter sets the earliest time of the next
 * attempt; a right answer or a new passphrase resets the count.
 */
#include "platform/web/server/OwnerPassphrase.h"

#include "platform/web/server/Secrets.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

#include <sodium.h>

#include <algorithm>

namespace platform::web {

namespace {

// The wait after n wrong answers in a row: none after the first, then
// 1 s, 2 s, 4 s, ... up to 5 minutes.
core::TimeSpan DelayAfter(int failures) {
    if (failures < 2) return core::TimeSpan();
    // Ten failures give 2^8 = 256 s, eleven give 512, cut to 300. Capping the exponent at 20 keeps
    // the shift defined however high the count goes.
    const auto seconds = std::min<long long>(1LL << std::min(failures - 2, 20), 300);
    return core::TimeSpan::FromSeconds(seconds);
}

} // namespace

OwnerPassphrase::OwnerPassphrase(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / "owner-passphrase") {
    if (sodium_init() < 0) throw core::InvalidOperationException("libsodium cannot start");
}

bool OwnerPassphrase::IsSet() const { return std::filesystem::exists(file_); }

void OwnerPassphrase::Set(std::string_view passphrase) {
    if (passphrase.empty()) throw core::ArgumentException("The passphrase is empty", "passphrase");
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, passphrase.data(), passphrase.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw core::InvalidOperationException("Not enough memory to hash the passphrase");
    // The count is reset only after this succeeds; if writing throws, the earlier waits stay in
    // force.
    WriteSecretFile(file_, hash);
    std::lock_guard lock(mutex_);
    failures_ = 0;
}

void OwnerPassphrase::Clear() { std::filesystem::remove(file_); }

OwnerPassphrase::Result OwnerPassphrase::Verify(std::string_view passphrase) {
    // Held through the slow hashing, so parallel attempts run one after another and each sees the
    // count left by the last.
    std::lock_guard lock(mutex_);
    const auto now = core::Clock::UtcNow();
    // An attempt during the wait is neither checked nor counted, so even the right passphrase gets
    // TooSoon and the wait does not grow.
    if (failures_ > 0 && now < nextAttempt_) return {Outcome::TooSoon, nextAttempt_ - now};
    auto stored = ReadSecretFile(file_);
    if (!stored) return {Outcome::NotSet, core::TimeSpan()};
    stored->resize(std::min<std::size_t>(stored->size(), crypto_pwhash_STRBYTES - 1));
    if (crypto_pwhash_str_verify(stored->c_str(), passphrase.data(), passphrase.size()) == 0) {
        failures_ = 0;
        return {Outcome::Accepted, core::TimeSpan()};
    }
    ++failures_;
    const auto delay = DelayAfter(failures_);
    nextAttempt_ = now + delay;
    return {Outcome::Refused, delay};
}

} // namespace platform::web
