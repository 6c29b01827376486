/*
 * Keeps assets in memory by name and hands them out only under their current hash. Add hashes the
 * content at once, while AddMadeOnRequest hashes a key and holds a maker; both end in Store, which
 * checks the name and replaces any earlier entry. Find looks up under the map's mutex and makes a
 * pending asset under that asset's own lock.
 */
#include "platform/web/server/StaticAssets.h"

#include "platform/core/Errors.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace platform::web {

namespace {

constexpr std::size_t kHashBytes = 8;

std::string ContentHash(std::string_view content) {
    // Calling sodium_init again is harmless: it returns 1 when the library is already set up, and
    // only a negative result is a failure.
    if (sodium_init() < 0) throw core::InvalidOperationException("libsodium cannot start");
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(content.data()), content.size());
    // The first 8 bytes of the digest give 16 hex digits; the extra place is for the terminating
    // NUL that sodium_bin2hex writes, dropped below.
    std::string hex(kHashBytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest, kHashBytes);
    hex.pop_back();
    return hex;
}

std::string Address(const std::string& hash, std::string_view name) {
    return "/s/" + hash + "/" + std::string(name);
}

} // namespace

std::string StaticAssets::Add(std::string_view name, std::string content, std::string contentType) {
    auto hash = ContentHash(content);
    return Store(name, Stored{std::move(hash), std::make_shared<const Asset>(Asset{std::move(content), std::move(contentType)}), nullptr});
}

std::string StaticAssets::AddMadeOnRequest(std::string_view name, std::string_view key, std::string contentType,
                                           std::function<std::string()> make) {
    auto made = std::make_shared<Made>();
    made->make = std::move(make);
    made->contentType = std::move(contentType);
    // An entry has either an asset or a maker, never both, and Find tells them apart by the null
    // asset.
    return Store(name, Stored{ContentHash(key), nullptr, std::move(made)});
}

std::string StaticAssets::Store(std::string_view name, Stored stored) {
    const bool plain = !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
    if (!plain) throw core::ArgumentException("Not a plain asset name", "name");
    auto address = Address(stored.hash, name);
    std::lock_guard lock(mutex_);
    assets_.insert_or_assign(std::string(name), std::move(stored));
    return address;
}

std::string StaticAssets::AddressOf(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const auto found = assets_.find(name);
    return found == assets_.end() ? std::string() : Address(found->second.hash, name);
}

std::shared_ptr<const StaticAssets::Asset> StaticAssets::Find(std::string_view hash, std::string_view name) const {
    std::shared_ptr<Made> made;
    {
        std::lock_guard lock(mutex_);
        const auto found = assets_.find(name);
        // An address from before a replacement finds nothing, so new content is never served under
        // an old hash.
        if (found == assets_.end() || found->second.hash != hash) return nullptr;
        if (found->second.asset) return found->second.asset;
        made = found->second.made;
    }
    // Made outside the assets' lock, so that the others are served meanwhile.
    std::lock_guard making(made->making);
    // A request that waited on the lock finds the asset already made and does not call the maker
    // again.
    if (!made->asset) made->asset = std::make_shared<const Asset>(Asset{made->make(), made->contentType});
    return made->asset;
}

} // namespace platform::web
