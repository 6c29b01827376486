#include "platform/web/render/RenderPump.h"

#include "platform/async/Dispatcher.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>

namespace platform::web {

namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// UTF-16 code units of well-formed UTF-8: one per character, two past U+FFFF.
std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    // Without branches, so that it runs many bytes at a time.
    for (const char byte : text) {
        const auto lead = static_cast<unsigned char>(byte);
        units += static_cast<std::size_t>((lead & 0xC0) != 0x80) + static_cast<std::size_t>((lead & 0xF8) == 0xF0);
    }
    return units;
}

constexpr std::uint32_t FnvBasis = 0x811c9dc5u;

// Bytes equal at the start of both texts, compared whole blocks first: a long region mostly matches.
constexpr std::size_t Block = 256;

std::size_t CommonHead(std::string_view a, std::string_view b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t head = 0;
    while (head + Block <= shorter && std::memcmp(a.data() + head, b.data() + head, Block) == 0) head += Block;
    while (head < shorter && a[head] == b[head]) ++head;
    return head;
}

std::size_t CommonTail(std::string_view a, std::string_view b, std::size_t limit) {
    std::size_t tail = 0;
    while (tail + Block <= limit && std::memcmp(a.data() + a.size() - tail - Block, b.data() + b.size() - tail - Block, Block) == 0)
        tail += Block;
    while (tail < limit && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    return tail;
}

} // namespace

std::optional<RegionSplice> RegionCopy::Replace(std::string html) {
    const std::string before = std::exchange(html_, std::move(html));
    const std::uint32_t baseHash = hash_;
    std::size_t head = CommonHead(before, html_);
    std::size_t tail = CommonTail(before, html_, std::min(before.size(), html_.size()) - head);
    // Cut between characters, never inside one.
    while (head > 0 && head < html_.size() && IsContinuation(html_[head])) --head;
    while (tail > 0 && IsContinuation(html_[html_.size() - tail])) --tail;

    // The points up to the first change hold for the new HTML, too.
    while (!points_.empty() && points_.back().Offset > head) points_.pop_back();
    const Point from = points_.empty() ? Point{0, FnvBasis, 0} : points_.back();
    const std::size_t headUnits = from.Units + Utf16Units(std::string_view(html_).substr(from.Offset, head - from.Offset));
    Rehash(from);

    const std::size_t middle = html_.size() - head - tail;
    if (before.empty() || middle * 2 >= html_.size()) return std::nullopt;
    std::string inserted = html_.substr(head, middle);
    const std::size_t tailUnits = units_ - headUnits - Utf16Units(inserted);
    return RegionSplice{headUnits, tailUnits, std::move(inserted), baseHash};
}

void RegionCopy::Rehash(Point from) {
    // FNV-1a (32 bits) over the UTF-16 code units, as the browser computes it over its string.
    std::uint32_t hash = from.Hash;
    std::size_t units = from.Units;
    const auto mix = [&hash, &units](std::uint32_t unit) {
        hash = (hash ^ unit) * 0x01000193u;
        ++units;
    };
    std::size_t next = from.Offset + Stride;
    for (std::size_t i = from.Offset; i < html_.size();) {
        if (i >= next) {
            points_.push_back({i, hash, units});
            next = i + Stride;
        }
        const auto lead = static_cast<unsigned char>(html_[i]);
        if (lead < 0x80) {
            mix(lead);
            ++i;
            continue;
        }
        std::uint32_t point = lead;
        std::size_t length = 1;
        if (lead >= 0xF0) point = lead & 0x07, length = 4;
        else if (lead >= 0xE0) point = lead & 0x0F, length = 3;
        else if (lead >= 0xC0) point = lead & 0x1F, length = 2;
        for (std::size_t k = 1; k < length && i + k < html_.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(html_[i + k]) & 0x3F);
        i += length;
        if (point > 0xFFFF) {
            point -= 0x10000;
            mix(0xD800 + (point >> 10));
            mix(0xDC00 + (point & 0x3FF));
        } else {
            mix(point);
        }
    }
    hash_ = hash;
    units_ = units;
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
        if (last.Html() == region.Html) continue;
        region.Splice = last.Replace(region.Html);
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
    for (const auto& [id, copy] : pushed_) regions.push_back({id, copy.Html()});
    return regions;
}

} // namespace platform::web
