#pragma once

#include "platform/web/WebEvent.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

// One POST of a tab: its events in the order the owner made them.
//   {"tab":"t7c","events":[{"seq":41,"rev":118,"t":"text","id":"e57","v":"Expense 1","sel":[9,9]}]}
// Per event: "seq" (required, > 0, increasing within the batch), "rev",
// "t" (required, a known event type), "id", "key", "v" (a text), "b" (a
// flag), "i" (an integer), "sel" (a caret: start and end) or "n" (up to
// eight numbers). Nothing else.
struct EventBatch {
    std::string tab;
    std::vector<WebEvent> events;
};

inline constexpr std::size_t kMaxEventBatchBytes = 256 * 1024;
inline constexpr std::size_t kMaxEventsPerBatch = 256;

// Decodes and checks a batch; throws core::FormatException saying what is
// wrong for anything else, including unknown fields and oversized values.
EventBatch ParseEventBatch(std::string_view json);

// A tab id or element id as the protocol allows them: 1 to kMaxTabIdLength
// (tabs) or 128 (ids) of [A-Za-z0-9_.:-].
bool IsProtocolId(std::string_view text, std::size_t maxLength);
inline constexpr std::size_t kMaxTabIdLength = 64;

} // namespace platform::web
