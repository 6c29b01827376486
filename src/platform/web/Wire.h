#pragma once

// The words the program and its browser tabs share: the event types a tab
// sends, the regions the screen is drawn in and the data-* attributes the
// renderers write and the tab's scripts and styles read. Each is spelt once,
// in the client's wire.js, which the build turns into the lists below.

#include "platform/web/render/HtmlName.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// KELO_WIRE_EVENT_TYPES, KELO_WIRE_REGIONS and KELO_WIRE_ATTRIBUTES, each
// X(name in code, text on the wire), made from the client's wire.js.
#include "platform/web/WireWords.h"

namespace platform::web {

// What a tab's event is; the server takes only these ("t" of an event).
enum class EventType {
#define KELO_WIRE_ENUMERATOR(name, text) name,
    KELO_WIRE_EVENT_TYPES(KELO_WIRE_ENUMERATOR)
#undef KELO_WIRE_ENUMERATOR
};

namespace wire {

// One word of the vocabulary: its name in code and its text on the wire.
struct Word {
    std::string_view Name;
    std::string_view Text;
};

#define KELO_WIRE_WORD(name, text) Word{#name, text},
// In the order of EventType.
inline constexpr std::array kEventTypes = {KELO_WIRE_EVENT_TYPES(KELO_WIRE_WORD)};
inline constexpr std::array kRegions = {KELO_WIRE_REGIONS(KELO_WIRE_WORD)};
inline constexpr std::array kAttributes = {KELO_WIRE_ATTRIBUTES(KELO_WIRE_WORD)};
#undef KELO_WIRE_WORD

// The regions' ids; a modal page's is ModalPrefix and its place, from 1.
namespace region {
#define KELO_WIRE_REGION(name, text) inline constexpr std::string_view name = text;
KELO_WIRE_REGIONS(KELO_WIRE_REGION)
#undef KELO_WIRE_REGION
} // namespace region

inline std::string ModalRegion(std::size_t place) { return std::string(region::ModalPrefix) + std::to_string(place); }

namespace attr {
#define KELO_WIRE_ATTRIBUTE(name, text) inline constexpr HtmlName name = text;
KELO_WIRE_ATTRIBUTES(KELO_WIRE_ATTRIBUTE)
#undef KELO_WIRE_ATTRIBUTE
} // namespace attr

} // namespace wire

constexpr std::string_view WireName(EventType type) noexcept {
    return wire::kEventTypes[static_cast<std::size_t>(type)].Text;
}

// The event type a tab named, or nothing for a type the program does not know.
constexpr std::optional<EventType> ParseEventType(std::string_view text) noexcept {
    for (std::size_t i = 0; i < wire::kEventTypes.size(); ++i)
        if (wire::kEventTypes[i].Text == text) return static_cast<EventType>(i);
    return std::nullopt;
}

} // namespace platform::web
