/*
 * Checks links and sends them to the browser tab, and builds map searches that take the same
 * route. Every link passes through LinkOpener::Open, which applies IsAllowed before anything
 * reaches the tab effects. MapLauncher encodes each part of an address with PercentEncode, so the
 * finished search link holds only characters that the check accepts.
 */
#include "head/app/LinkOpener.h"

#include "head/app/TabEffects.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace kelo::head {

namespace {

constexpr std::array<std::string_view, 4> AllowedSchemes{"http", "https", "mailto", "tel"};

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::string PercentEncode(std::string_view text, std::string_view keep) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const unsigned char c : text) {
        // The 0x80 test comes first, so bytes of multi-byte characters are encoded whatever the
        // locale or keep says: "é" in UTF-8 becomes %C3%A9.
        if (c < 0x80 && (std::isalnum(c) || std::string_view("-._~").find(static_cast<char>(c)) != std::string_view::npos ||
                         keep.find(static_cast<char>(c)) != std::string_view::npos)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // The high four bits come first, then the low four: a space, 0x20, gives %20.
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

bool LinkOpener::IsAllowed(std::string_view uri) {
    // A link is one token of printable ASCII; anything else is encoded by
    // whoever builds it.
    if (uri.empty() || std::ranges::any_of(uri, [](unsigned char c) { return c <= 0x20 || c >= 0x7F; })) return false;
    const auto colon = uri.find(':');
    if (colon == std::string_view::npos) return false;
    // Lowered before the comparison, so "HTTPS:" is accepted like "https:".
    const std::string scheme = LowerAscii(uri.substr(0, colon));
    if (std::ranges::find(AllowedSchemes, scheme) == AllowedSchemes.end()) return false;
    const auto rest = uri.substr(colon + 1);
    // A web link names its host; the others need something after the colon.
    if (scheme.starts_with("http")) return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
    return !rest.empty();
}

bool LinkOpener::Open(const std::string& uri) {
    if (!IsAllowed(uri)) {
        // The address may hold personal details; its scheme says enough.
        const auto colon = uri.find(':');
        // At most 16 characters are logged, and encoding them keeps quotes and control characters
        // from breaking up the log line.
        const auto scheme = colon == std::string::npos ? std::string() : uri.substr(0, std::min<std::size_t>(colon, 16));
        platform::core::Log::Warning("A link was refused (scheme \"" + PercentEncode(scheme) + "\")");
        return false;
    }
    return effects_->Send("open-url", {{"url", uri}});
}

// The link is taken by value so that the coroutine owns its text.
platform::async::Task<bool> LinkOpener::OpenAsync(std::string uri) { co_return Open(uri); }

std::string MapLauncher::SearchAddress(const Placemark& place, const MapLaunchOptions& options) {
    std::string street = place.Thoroughfare;
    // The space is added only after a street name; a number alone stands without one.
    if (!place.SubThoroughfare.empty()) street += (street.empty() ? "" : " ") + place.SubThoroughfare;
    std::string address;
    const std::array<const std::string*, 7> parts{&street,          &place.SubLocality, &place.PostalCode, &place.Locality,
                                                  &place.SubAdminArea, &place.AdminArea,  &place.CountryName};
    for (const std::string* part : parts) {
        if (part->empty()) continue;
        // The separator is encoded too. Street "Main St", number "5" and town "York" give
        // Main%20St%205%2C%20York.
        if (!address.empty()) address += PercentEncode(", ");
        address += PercentEncode(*part);
    }
    if (address.empty()) address = PercentEncode(options.Name);
    return "https://www.openstreetmap.org/search?query=" + address;
}

platform::async::Task<> MapLauncher::OpenAsync(Placemark place, MapLaunchOptions options) {
    // The result is dropped: the caller is not told whether a tab received the link.
    links_->Open(SearchAddress(place, options));
    co_return;
}

} // namespace kelo::head
