/*
 * Keeps the banners on screen in the order they came and turns them into markup. Show appends one,
 * Render walks the list backwards so that the newest comes first, and Dismiss looks for the banner
 * whose id text equals the event's. Render and Dismiss both spell the id through BannerId, so a
 * change there keeps them matched.
 */
#include "platform/web/render/BannerLayer.h"

#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"

#include <algorithm>
#include <utility>

namespace platform::web {

namespace {

namespace attr = wire::attr;

// Appended rather than concatenated: g++ 12 warns wrongly (-Wrestrict) about "b" + std::string.
std::string BannerId(std::uint64_t id) {
    std::string text = "b";
    text += std::to_string(id);
    return text;
}

} // namespace

void BannerLayer::Show(std::string title, std::string body) {
    // Ids count up from 1 and are not used again, so a late event for a closed banner matches
    // nothing.
    shown_.push_back({++lastId_, std::move(title), std::move(body)});
    if (shown_.size() > MaxShown) shown_.erase(shown_.begin());
}

Node BannerLayer::Render() const {
    Node layer("div");
    layer.Attr(attr::Region, wire::region::Banner).Attr("aria-live", "polite");
    for (auto banner = shown_.rbegin(); banner != shown_.rend(); ++banner) {
        Node& node = layer.Add(Node("button"));
        node.Attr("type", "button").Attr("id", BannerId(banner->Id)).Class("k-banner");
        if (!banner->Title.empty()) node.AddElement("strong", banner->Title).Class("k-banner-title");
        if (!banner->Body.empty()) node.AddElement("span", banner->Body).Class("k-banner-text");
    }
    return layer;
}

bool BannerLayer::Dismiss(const WebEvent& event) {
    const auto shown = std::ranges::find_if(shown_, [&](const Banner& banner) {
        return event.id == BannerId(banner.Id);
    });
    if (shown == shown_.end()) return false;
    shown_.erase(shown);
    return true;
}

} // namespace platform::web
