#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"

#include <memory>
#include <vector>

namespace kelo {

// The calls that every facade of a cloud-mirrored kind with a text change
// stamp offers, as the view models reach them. Every call runs on a database
// context of its own and faults with whatever failed; a failing cloud step
// is logged instead, since the local write it follows stands.
//
// To store an edited record, call UpdateAndSaveAsync: UpdateAsync renews the
// stamp of the stored row and nothing else.
template <class Record>
class IStampedFacade {
public:
    using RecordList = std::vector<std::shared_ptr<Record>>;

    virtual ~IStampedFacade() = default;

    // The rows whose RecordFlag equals flag (the lists pass false).
    virtual platform::async::Task<RecordList> GetAllAsync(bool flag) = 0;
    // Stores the record as a new row, stamped now (an empty key gets a new
    // one), and uploads it while the cloud switch is on. Yields the rows saved.
    virtual platform::async::Task<int> AddAsync(std::shared_ptr<Record> record) = 0;
    // Stamp only: writes a new change stamp into the record and into the row
    // with its key, and nothing else, so edits the record carries are NOT
    // stored. When a row was stamped, the record as passed is uploaded while
    // the cloud switch is on. Yields the rows changed.
    virtual platform::async::Task<int> UpdateAsync(std::shared_ptr<Record> record) = 0;
    // The write of an edited record: every column, stamped now, over the row
    // with its key; uploaded while the cloud switch is on when a row was
    // written. Yields the rows saved (0 when no row has the key).
    virtual platform::async::Task<int> UpdateAndSaveAsync(std::shared_ptr<Record> record) = 0;
    // Deletes the row with the key and, when one went and the cloud switch
    // is on, the cloud's copy. Yields the rows deleted.
    virtual platform::async::Task<int> DeleteByIdAsync(Guid id) = 0;
};

} // namespace kelo
