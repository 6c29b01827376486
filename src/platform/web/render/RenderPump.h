#pragma once

#include "platform/web/render/Screen.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::async {
class Dispatcher;
}

namespace platform::web {

struct WebEvent;

// Where the pump sends what changed: the server turns each push into one
// "render" message for every open tab.
class IRegionSink {
public:
    virtual ~IRegionSink() = default;
    // The regions that changed since the last push, at revision `rev`. A
    // region that is gone (a closed modal page) comes with empty HTML.
    virtual void Push(std::uint64_t rev, const std::vector<Region>& changed) = 0;
};

// A region's HTML as the tabs have it. The FNV-1a hash of its UTF-16 code
// units (a splice's BaseHash) and their count are noted at points along it,
// so that a long region is hashed and counted again only from its first
// change on, as when one row of a long list changes.
class RegionCopy {
public:
    const std::string& Html() const noexcept { return html_; }
    std::uint32_t Hash() const noexcept { return hash_; }
    // Takes the new HTML; returns the splice that turns the HTML before into
    // it when that is less than half of it (and there was HTML before).
    std::optional<RegionSplice> Replace(std::string html);

private:
    struct Point {
        std::size_t Offset;
        std::uint32_t Hash;
        std::size_t Units;
    };
    static constexpr std::size_t Stride = 16 * 1024;

    // Hashes and counts the HTML from the point on, noting new points.
    void Rehash(Point from);

    std::string html_;
    std::uint32_t hash_ = 0x811c9dc5u;
    std::size_t units_ = 0;
    // The hash and count before a character every Stride bytes or so.
    std::vector<Point> points_;
};

// Renders the screen and pushes only the regions whose HTML changed since
// the last push; a small change to a large region (one row of a long list)
// goes out as a splice of that region. Requests made while one is pending are coalesced into one
// render, run as the dispatcher's next item: the changes of a whole
// dispatcher turn go out together. Main thread only.
class RenderPump {
public:
    RenderPump(Screen& screen, IRegionSink& sink, async::Dispatcher& dispatcher);
    RenderPump(const RenderPump&) = delete;
    RenderPump& operator=(const RenderPump&) = delete;

    // Applies a browser's event to the screen and asks for a render (also
    // when the event was ignored: the tab then gets the screen as it is).
    bool Apply(const WebEvent& event);
    // Asks for a render on the dispatcher; one render however often asked.
    void Request();
    // Renders now and pushes what changed; nothing when nothing did.
    void Pump();
    // Every region as it is now, for a first paint or a reconnecting tab;
    // pushes nothing.
    std::vector<Region> Full();

    std::uint64_t Revision() const noexcept { return revision_; }

private:
    Screen& screen_;
    IRegionSink& sink_;
    async::Dispatcher& dispatcher_;
    // Shared with posted renders, so that one left in the queue after the
    // pump is gone does nothing.
    std::shared_ptr<bool> pending_;
    std::map<std::string, RegionCopy, std::less<>> pushed_;
    std::uint64_t revision_ = 0;
};

} // namespace platform::web
