#pragma once

#include <functional>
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
    // Adds an asset that is made when it is first asked for: one that is
    // costly to make and that browsers seldom fetch, such as the icons a
    // browser offers to install the program with. Its address is the hash
    // of `key`, which must change whenever what `make` returns would.
    std::string AddMadeOnRequest(std::string_view name, std::string_view key, std::string contentType,
                                 std::function<std::string()> make);

    // The current address of an asset, or empty when there is none.
    std::string AddressOf(std::string_view name) const;

    // The asset at hash/name, or null; made now if it is made on request
    // (what `make` throws, it throws, and a later request tries again).
    std::shared_ptr<const Asset> Find(std::string_view hash, std::string_view name) const;

private:
    struct Made {
        std::mutex making;
        std::function<std::string()> make;
        std::string contentType;
        std::shared_ptr<const Asset> asset;
    };
    struct Stored {
        std::string hash;
        std::shared_ptr<const Asset> asset;
        std::shared_ptr<Made> made;
    };
    std::string Store(std::string_view name, Stored stored);
    mutable std::mutex mutex_;
    std::map<std::string, Stored, std::less<>> assets_;
};

} // namespace platform::web
