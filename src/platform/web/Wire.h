#pragma once

// The words the program and its browser tabs share: the event types a tab
// sends, the regions the screen is drawn in and the data-* attributes the
// renderers write and the tab's scripts and styles read. Each is spelt here
// once for the program and once in the client's wire.js; a test keeps the
// two lists the same.

#include "platform/web/render/HtmlName.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// X(name in code, text on the wire)
#define KELO_WIRE_EVENT_TYPES(X)  \
    X(Alert, "alert")             \
    X(Back, "back")               \
    X(Banner, "banner")           \
    X(Completed, "completed")     \
    X(Date, "date")               \
    X(Drawer, "drawer")           \
    X(Drop, "drop")               \
    X(MenuAction, "menu-action")  \
    X(MenuOpen, "menu-open")      \
    X(PageEnd, "page-end")        \
    X(PageRelease, "page-release") \
    X(PickCancel, "pick-cancel")  \
    X(RowsShown, "rows-shown")    \
    X(Select, "select")           \
    X(SheetDismiss, "sheet-dismiss") \
    X(Tab, "tab")                 \
    X(Tap, "tap")                 \
    X(Text, "text")               \
    X(Time, "time")               \
    X(Toggle, "toggle")           \
    X(Viewport, "viewport")       \
    X(Visibility, "visibility")

#define KELO_WIRE_REGIONS(X) \
    X(Chrome, "chrome")      \
    X(Page, "page")          \
    X(ModalPrefix, "modal-") \
    X(Viewer, "viewer")      \
    X(Picker, "picker")      \
    X(Dialog, "dialog")      \
    X(Banner, "banner")

#define KELO_WIRE_ATTRIBUTES(X)                 \
    X(Action, "data-action")                    \
    X(Aid, "data-aid")                          \
    X(Backdrop, "data-backdrop")                \
    X(Badge, "data-badge")                      \
    X(Button, "data-button")                    \
    X(ClientOwned, "data-client-owned")         \
    X(ConnectionTexts, "data-connection-texts") \
    X(Detent, "data-detent")                    \
    X(Detents, "data-detents")                  \
    X(DoneLabel, "data-done-label")             \
    X(Drag, "data-drag")                        \
    X(Drawer, "data-drawer")                    \
    X(DropList, "data-drop-list")               \
    X(Event, "data-event")                      \
    X(Index, "data-index")                      \
    X(Intent, "data-intent")                    \
    X(Key, "data-key")                          \
    X(Kind, "data-kind")                        \
    X(Lang, "data-lang")                        \
    X(Menu, "data-menu")                        \
    X(MenuClose, "data-menu-close")             \
    X(MenuHost, "data-menu-host")               \
    X(PageEnd, "data-page-end")                 \
    X(Path, "data-path")                        \
    X(Pick, "data-pick")                        \
    X(Position, "data-position")                \
    X(Pulldown, "data-pulldown")                \
    X(RefusedTexts, "data-refused-texts")       \
    X(Region, "data-region")                    \
    X(Rev, "data-rev")                          \
    X(Scheme, "data-scheme")                    \
    X(SelectedIcon, "data-selected-icon")       \
    X(Series, "data-series")                    \
    X(SheetGrabber, "data-sheet-grabber")       \
    X(Start, "data-start")                      \
    X(Step, "data-step")                        \
    X(Submenu, "data-submenu")                  \
    X(Symbol, "data-symbol")                    \
    X(SystemItem, "data-system-item")           \
    X(Tap, "data-tap")                          \
    X(ZoomMax, "data-zoom-max")                 \
    X(ZoomMin, "data-zoom-min")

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
