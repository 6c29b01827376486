/*
 * Works out the photo order after a drop and numbers the matching records to suit. Rows are found
 * by photo key, the move is made on a copy of the item list, and the numbers are then written into
 * the caller's own record objects, which the result shares.
 */
#include "head/native/PhotoDragAndDrop.h"

#include "shared/data/models/RecordT16Model.h"

#include <algorithm>

namespace kelo::head {

std::optional<PhotoDragAndDrop::Records> PhotoDragAndDrop::ReorderDroppedItem(
    const std::vector<std::shared_ptr<PhotoItem>>& items, const Records& records, const platform::core::Guid& source,
    const std::optional<platform::core::Guid>& destination) {
    const auto indexOf = [&items](const platform::core::Guid& key) {
        return std::find_if(items.begin(), items.end(), [&key](const auto& item) { return item && item->PhotoId == key; });
    };
    const auto from = indexOf(source);
    if (from == items.end()) return std::nullopt;
    const auto sourceRow = static_cast<std::size_t>(from - items.begin());
    // A drop outside every item lands after the last one.
    const auto to = destination ? indexOf(*destination) : items.end();
    // A destination key that matches no item also yields the row past the last, so it is treated
    // like a drop below the grid.
    const auto destinationRow = static_cast<std::size_t>(to - items.begin());
    if (destinationRow == sourceRow) return std::nullopt;

    std::vector<std::shared_ptr<PhotoItem>> snapshot = items;
    const auto moved = snapshot[sourceRow];
    snapshot.erase(snapshot.begin() + static_cast<std::ptrdiff_t>(sourceRow));
    if (to == items.end()) {
        snapshot.push_back(moved);
    } else {
        // After the item when moving down, before it when moving up.
        auto at = std::find(snapshot.begin(), snapshot.end(), *to);
        // Take A, B, C, D. Dragging A onto C leaves B, C, D, and stepping past C gives B, C, A, D.
        // Dragging D onto B inserts before B and gives A, D, B, C.
        if (sourceRow < destinationRow) ++at;
        snapshot.insert(at, moved);
    }

    Records ordered;
    int place = 0;
    for (const auto& item : snapshot) {
        const auto record = std::find_if(records.begin(), records.end(), [&item](const auto& candidate) {
            return candidate && candidate->Id() == item->PhotoId;
        });
        // The number advances only on a match: if the second of three photos has no record, the
        // others get 0 and 1.
        if (record == records.end()) continue;
        (*record)->SetNumber2(place++);
        ordered.push_back(*record);
    }
    return ordered;
}

} // namespace kelo::head
