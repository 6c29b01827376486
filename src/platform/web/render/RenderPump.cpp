#include "platform/web/render/RenderPump.h"

#include "platform/async/Dispatcher.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>

namespace platform::web {

namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// UTF-16 code units of well-formed UTF-8: one per character, two past U+FFFF.
std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (const char byte : text) {
        const auto lead = static_cast<unsigned char>(byte);
        if ((lead & 0xC0) == 0x80) continue;
        units += (lead & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

// FNV-1a (32 bits) over the UTF-16 code units of the text, as the browser
// computes it over its string.
std::uint32_t Utf16Hash(std::string_view text) {
    std::uint32_t hash = 0x811c9dc5u;
    const auto mix = [&hash](std::uint32_t unit) { hash = (hash ^ unit) * 0x01000193u; };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t point = lead;
        std::size_t length = 1;
        if (lead >= 0xF0) point = lead & 0x07, length = 4;
        else if (lead >= 0xE0) point = lead & 0x0F, length = 3;
        else if (lead >= 0xC0) point = lead & 0x1F, length = 2;
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (point > 0xFFFF) {
            point -= 0x10000;
            mix(0xD800 + (point >> 10));
            mix(0xDC00 + (point & 0x3FF));
        } else {
            mix(point);
        }
    }
    return hash;
}

} // namespace

std::optional<RegionSplice> SpliceBetween(const std::string& before, const std::string& after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    // Cut between characters, never inside one.
    while (head > 0 && head < after.size() && IsContinuation(after[head])) --head;
    while (tail > 0 && IsContinuation(after[after.size() - tail])) --tail;
    const std::size_t middle = after.size() - head - tail;
    if (middle * 2 >= after.size()) return std::nullopt;
    const std::string_view text(after);
    return RegionSplice{Utf16Units(text.substr(0, head)), Utf16Units(text.substr(after.size() - tail)),
                        after.substr(head, middle), Utf16Hash(before)};
}

RenderPump::RenderPump(Screen& screen, IRegionSink& sink, async::Dispatcher& dispatcher)
    : screen_(screen), sink_(sink), dispatcher_(dispatcher), pending_(std::make_shared<bool>(false)) {}

bool RenderPump::Apply(const WebEvent& event) {
    const bool taken = screen_.Apply(event);
    Request();
    return taken;
}

void RenderPump::Request() {
    if (*pending_) return;
    *pending_ = true;
    dispatcher_.Post([this, pending = std::weak_ptr<bool>(pending_)] {
        const auto alive = pending.lock();
        if (!alive || !*alive) return;
        Pump();
    });
}

void RenderPump::Pump() {
    *pending_ = false;
    std::vector<Region> changed;
    std::set<std::string, std::less<>> present;
    for (Region& region : screen_.RenderRegions()) {
        present.insert(region.Id);
        auto& last = pushed_[region.Id];
        if (last == region.Html) continue;
        if (!last.empty()) region.Splice = SpliceBetween(last, region.Html);
        last = region.Html;
        changed.push_back(std::move(region));
    }
    for (auto it = pushed_.begin(); it != pushed_.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        changed.push_back({it->first, {}});
        it = pushed_.erase(it);
    }
    if (changed.empty()) return;
    sink_.Push(++revision_, changed);
}

std::vector<Region> RenderPump::Full() {
    // Pushes what changed first, so that the full copy and the pushes agree
    // on the revision.
    Pump();
    std::vector<Region> regions;
    for (const auto& [id, html] : pushed_) regions.push_back({id, html});
    return regions;
}

} // namespace platform::web
