#pragma once

#include <cstddef>
#include <vector>

namespace platform::core {

// What a collection change did; bound lists follow each kind.
enum class NotifyCollectionChangedAction { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };

// One collection change: the items added or removed and where. An index of
// -1 means no single position (several items from several places, or a reset).
template <class T>
struct NotifyCollectionChangedEventArgs {
    NotifyCollectionChangedAction Action = NotifyCollectionChangedAction::Reset;
    std::vector<T> NewItems;
    std::vector<T> OldItems;
    std::ptrdiff_t NewStartingIndex = -1;
    std::ptrdiff_t OldStartingIndex = -1;
};

} // namespace platform::core
