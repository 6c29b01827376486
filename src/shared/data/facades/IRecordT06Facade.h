#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"

#include <memory>
#include <vector>

namespace kelo {

// The RecordT06 rows, one per number, as the view models reach them. The
// rows stay on the device: no stamp, no cloud step. Every call runs on a
// database context of its own and faults with whatever failed.
class IRecordT06Facade {
public:
    using RecordList = std::vector<std::shared_ptr<RecordT06>>;

    virtual ~IRecordT06Facade() = default;

    // Stores the row unless a row with its number is stored. Yields the rows
    // saved: 0 for such a row, which is then not stored.
    virtual platform::async::Task<int> AddAsync(std::shared_ptr<RecordT06> row) = 0;
    // The row with the number; null when there is none.
    virtual platform::async::Task<std::shared_ptr<RecordT06>> GetByNumberAsync(int number) = 0;
    virtual platform::async::Task<RecordList> GetAllAsync() = 0;
};

} // namespace kelo
