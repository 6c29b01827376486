#pragma once

#include "platform/core/Decimal.h"
#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"

#include <optional>
#include <string>

namespace kelo {

#define KELO_NOTIFYING_ITEM_B_PROPERTIES(PLAIN, NOTIFYING) \
    NOTIFYING(std::optional<std::string>, TextA)           \
    NOTIFYING(platform::core::Decimal, Amount)             \
    NOTIFYING(std::optional<std::string>, TextB)           \
    NOTIFYING(std::optional<std::string>, TextC)           \
    NOTIFYING(std::optional<std::string>, TextD)           \
    NOTIFYING(std::optional<std::string>, TextE)

// An item of five texts and an amount, shown by the chart pages and item
// views. Every property notifies; amounts compare by value (1.0 == 1.00).
class NotifyingItemB : public ObservableBase {
public:
    using Text = std::optional<std::string>;

    KELO_PROPERTIES(NotifyingItemB, KELO_NOTIFYING_ITEM_B_PROPERTIES)
};

} // namespace kelo
