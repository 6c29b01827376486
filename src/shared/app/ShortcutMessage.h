#pragma once

#include <cstdint>
#include <string_view>

namespace kelo {

// What the platform head sends through the message hub, under
// ShortcutMessageKey and with the running application as the sender, when
// the owner starts the program through one of its home-screen shortcuts.
struct ShortcutMessage {
    std::int32_t Code = 0;
};

inline constexpr std::string_view ShortcutMessageKey = "ShortcutMessage";

} // namespace kelo
