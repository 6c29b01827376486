#pragma once

#include "platform/web/render/Screen.h"

#include <cstdint>
#include <map>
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
    // What changed since the last push, at revision `rev` (which builds on
    // rev - 1): the regions that changed, whole (a region that is gone, a
    // closed modal page, comes with empty HTML), and the patches of the
    // elements drawn again in the other regions.
    virtual void Push(std::uint64_t rev, const ScreenChanges& changed) = 0;
};

// Renders the screen and pushes what changed since the last push: the
// elements drawn again (one row of a long list is that row), and the
// regions drawn whole whose HTML changed. Requests made while one is
// pending are coalesced into one render, run as the dispatcher's next item:
// the changes of a whole dispatcher turn go out together. Main thread only.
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
    // Every region as it is now, whole, for a first paint or a tab that
    // lost its place; first pushes what changed.
    std::vector<Region> Full();

    std::uint64_t Revision() const noexcept { return revision_; }

private:
    Screen& screen_;
    IRegionSink& sink_;
    async::Dispatcher& dispatcher_;
    // Shared with posted renders, so that one left in the queue after the
    // pump is gone does nothing.
    std::shared_ptr<bool> pending_;
    // The regions as last pushed whole; empty while a region is patched.
    std::map<std::string, std::string, std::less<>> pushed_;
    std::uint64_t revision_ = 0;
};

} // namespace platform::web
