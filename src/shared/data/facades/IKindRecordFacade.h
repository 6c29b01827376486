#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"

#include <memory>
#include <vector>

namespace kelo {

// The kind code of the settings row that holds the cloud switch.
inline constexpr int CloudSwitchRowKind = 0;

// The settings rows, one per kind code, as the view models reach them; the
// row of kind code 0 is the cloud switch (on while its Value is 1). The rows
// stay on the device: no stamp, no cloud step. Every call runs on a database
// context of its own and faults with whatever failed.
class IKindRecordFacade {
public:
    using RecordList = std::vector<std::shared_ptr<KindRecord>>;

    virtual ~IKindRecordFacade() = default;

    // Stores the row as a new row and saves. Yields the rows saved.
    virtual platform::async::Task<int> AddAsync(std::shared_ptr<KindRecord> row) = 0;
    // The row of the kind code; null when there is none.
    virtual platform::async::Task<std::shared_ptr<KindRecord>> GetByKindAsync(int kindCode) = 0;
    virtual platform::async::Task<RecordList> GetAllAsync() = 0;
    // Writes every column of the row over the row with its key and saves.
    // Yields the rows saved (0 when no row has the key).
    virtual platform::async::Task<int> UpdateAsync(std::shared_ptr<KindRecord> row) = 0;
};

} // namespace kelo
