/*
 * Turns requests for a render into numbered pushes of what changed. Request posts one Pump to the
 * dispatcher; Pump compares the regions drawn whole with the copies in pushed_ and passes the
 * screen's patches on as they come. Full pumps first and then renders everything.
 */
#include "platform/web/render/RenderPump.h"

#include "platform/async/Dispatcher.h"

#include <memory>
#include <set>

namespace platform::web {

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
        // No lock means the pump is gone, and false means a direct Pump has already served this
        // request; the pump itself is touched only after both tests.
        if (!alive || !*alive) return;
        Pump();
    });
}

void RenderPump::Pump() {
    *pending_ = false;
    ScreenChanges now = screen_.RenderChanges();
    ScreenChanges changed;
    changed.Patches = std::move(now.Patches);
    std::set<std::string, std::less<>> present;
    for (Region& region : now.Regions) {
        present.insert(region.Id);
        std::string& last = pushed_[region.Id];
        if (region.Patched) {
            // A patched region no longer matches its stored copy. Cleared, the copy differs from
            // the next whole drawing, which is then pushed.
            last.clear();
            continue;
        }
        if (last == region.Html) continue;
        last = region.Html;
        changed.Regions.push_back(std::move(region));
    }
    for (auto it = pushed_.begin(); it != pushed_.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        changed.Regions.push_back({it->first, {}});
        it = pushed_.erase(it);
    }
    if (changed.Regions.empty() && changed.Patches.empty()) return;
    // The revision grows only with a push, so a render that changed nothing leaves no gap in the
    // numbers.
    sink_.Push(++revision_, changed);
}

std::vector<Region> RenderPump::Full() {
    // Pushes what changed first, so that the full copy and the pushes agree
    // on the revision.
    Pump();
    return screen_.RenderRegions();
}

} // namespace platform::web
