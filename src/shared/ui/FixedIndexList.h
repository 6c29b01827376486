#pragma once

#include "platform/core/ObservableCollection.h"
#include "shared/base/Properties.h"

#include <memory>
#include <string>

namespace kelo {

// One entry of a fixed choice: its localised text and its place in the list.
#define KELO_INDEXED_TEXT_ITEM_FIELDS(FIELD, NOTIFYING) \
    FIELD(std::string, Text)                            \
    FIELD(int, Index)

struct IndexedTextItem {
    KELO_FIELDS(IndexedTextItem, KELO_INDEXED_TEXT_ITEM_FIELDS)
};

// The reminder kinds a scheduled service offers, 0 to 8: what each kind
// means is the reminder service's business.
class FixedIndexList {
public:
    static constexpr int ItemCount = 9;

    // A new list of ItemCount entries with the indexes 0 to 8 in order, each
    // text in the language of the texts at the time of the call.
    static platform::core::ObservableCollection<std::shared_ptr<IndexedTextItem>> Create();
};

} // namespace kelo
