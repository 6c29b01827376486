#pragma once

#include "platform/core/Color.h"
#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_LIST_ROW_ITEM_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, Number1)                                 \
    PLAIN(bool, Flag1)                                  \
    PLAIN(int, Number2)                                 \
    NOTIFYING(std::optional<std::string>, Name)         \
    NOTIFYING(std::optional<std::string>, ValueText)    \
    NOTIFYING(ObjectRef, ValueObject)                   \
    NOTIFYING(bool, IsMarked)                           \
    NOTIFYING(platform::core::Color, Colour1)           \
    NOTIFYING(platform::core::Color, Colour2)

// A small bindable item that list rows display: texts, an object, two colours
// and flags, with its own change event.
class ListRowItem : public ObservableBase {
public:
    ListRowItem() = default;

    KELO_PROPERTIES(ListRowItem, KELO_LIST_ROW_ITEM_PROPERTIES)
};

#define KELO_INTEGER_HOLDER_FIELDS(FIELD, NOTIFYING) FIELD(int, Value)

// A holder of one integer.
struct IntegerHolder {
    KELO_FIELDS(IntegerHolder, KELO_INTEGER_HOLDER_FIELDS)
};

} // namespace kelo
