#pragma once

#include "head/native/CollectionControllers.h"
#include "platform/core/Guid.h"

#include <memory>
#include <optional>
#include <vector>

namespace kelo {
class RecordT16Model;
}

namespace kelo::head {

// The new order of the photos grid after the owner dropped one photo on
// another (or below the last). The item moves after the item it was dropped
// on when it comes from above it, before it otherwise; a drop below the last
// item moves it to the end. The records are then numbered 0, 1, ... in the
// new order (Number2), matched to the items by key: a record missing from
// the list is skipped and takes no number. Nothing (no save) when the
// dragged photo is not in the grid or the drop leaves it where it is.
class PhotoDragAndDrop {
public:
    using Records = std::vector<std::shared_ptr<RecordT16Model>>;

    static std::optional<Records> ReorderDroppedItem(const std::vector<std::shared_ptr<PhotoItem>>& items,
                                                     const Records& records, const platform::core::Guid& source,
                                                     const std::optional<platform::core::Guid>& destination);
};

} // namespace kelo::head
