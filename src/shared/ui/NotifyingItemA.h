#pragma once

#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"

#include <optional>
#include <string>

namespace kelo {

// Detail: empty or absent, the row shows its caption in place of the icon.
#define KELO_NOTIFYING_ITEM_A_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(std::optional<std::string>, Caption)             \
    PLAIN(bool, ExtraFlag)                                 \
    PLAIN(int, FirstNumber)                                \
    PLAIN(int, SecondNumber)                               \
    PLAIN(std::optional<std::string>, Detail)              \
    NOTIFYING(bool, IsOn)                                  \
    NOTIFYING(bool, IsEnabled)

// The item of a settings row: a caption, a detail and the state of the
// row's switch. Only the switch state (IsOn) and its availability
// (IsEnabled) notify; the rest is set once when the row is built.
class NotifyingItemA : public ObservableBase {
public:
    NotifyingItemA() = default;

    KELO_PROPERTIES(NotifyingItemA, KELO_NOTIFYING_ITEM_A_PROPERTIES)
};

} // namespace kelo
