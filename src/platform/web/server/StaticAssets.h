#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::web {

// The files the page loads (scripts, styles, icons), kept in memory and
// served at /s/{hash}/{name}. The hash is of the content, so a browser may
// cache them forever and a new build changes the address.
class StaticAssets {
public:
    struct Asset {
        std::string content;
        std::string contentType;
    };

    // Adds or replaces an asset and returns its address. Names are one plain
    // component of [A-Za-z0-9._-] not starting with '.'; throws
    // core::ArgumentException otherwise.
    std::string Add(std::string_view name, std::string content, std::string contentType);

    // The current address of an asset, or empty when there is none.
    std::string AddressOf(std::string_view name) const;

    // The asset at hash/name, or null.
    std::shared_ptr<const Asset> Find(std::string_view hash, std::string_view name) const;

private:
    struct Stored {
        std::string hash;
        std::shared_ptr<const Asset> asset;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Stored, std::less<>> assets_;
};

} // namespace platform::web
