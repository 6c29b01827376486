#pragma once

// One event a browser tab sends: a tap, a text, a toggle, a selection, ...
// The server decodes and checks it on an HTTP thread and hands it to the main
// thread, where the renderers route it to the element it names.

#include "platform/web/Wire.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {

struct WebEvent {
    std::string tab;         // the sending tab's id
    std::uint64_t seq = 0;   // per tab, increasing; a repeated seq is a retry
    std::uint64_t rev = 0;   // the render revision the tab had when it sent
    EventType type = EventType::Tap;
    std::string id;          // the element id ("eN") or list id it concerns
    std::string key;         // the record key, for events on list rows
    std::string text;        // a text value: the entry's text, an ISO date, "hh:mm", an alert's button
    std::optional<bool> flag;             // toggles, visibility
    std::optional<std::int64_t> number;   // a selected index, a tab index, a tap count
    std::vector<double> numbers;          // caret [start, end]; viewport [w, h, dpr]; positions
};

} // namespace platform::web
