#pragma once

#include "shared/data/facades/IMapLauncher.h"
#include "shared/services/ILinkOpener.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kelo::head {

class TabEffects;

// Every byte but the unreserved ones (letters, digits, "-._~") and those in
// keep as %XX, so that a text stays one part of an address whatever it holds.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

// Opens links in the tab that asked, as {"kind":"open-url","url":…}. Only
// web, mail and telephone links are opened; anything else (a script, a
// file, a text with spaces or control characters) is refused and logged.
class LinkOpener final : public ILinkOpener {
public:
    explicit LinkOpener(std::shared_ptr<TabEffects> effects) : effects_(std::move(effects)) {}

    static bool IsAllowed(std::string_view uri);
    // True when a tab was sent the link; whether its browser opened it is
    // not known here.
    platform::async::Task<bool> OpenAsync(std::string uri) override;
    bool Open(const std::string& uri);

private:
    std::shared_ptr<TabEffects> effects_;
};

// A place in the maps: an OpenStreetMap search for the address.
class MapLauncher final : public IMapLauncher {
public:
    explicit MapLauncher(std::shared_ptr<LinkOpener> links) : links_(std::move(links)) {}

    // The search address: the address fields (street with number, district,
    // postcode, town, county, region, country) that are set, each encoded,
    // joined by ", "; the place's name when none is set.
    static std::string SearchAddress(const Placemark& place, const MapLaunchOptions& options);
    platform::async::Task<> OpenAsync(Placemark place, MapLaunchOptions options) override;

private:
    std::shared_ptr<LinkOpener> links_;
};

} // namespace kelo::head
