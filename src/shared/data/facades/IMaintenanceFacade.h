#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"
#include "shared/data/access/QueryFilter.h"

#include <memory>
#include <vector>

namespace kelo {

// The maintenance entries as the view models reach them. An entry owns one
// expense, its Expense navigation, which every write of an entry needs and
// writes with it. Every call runs on a database context of its own and
// faults with whatever failed; a failing cloud step is logged instead, since
// the local write it follows stands.
//
// To store an edited entry, call UpdateAndSaveAsync: UpdateAsync renews the
// stamp of the stored row and nothing else.
class IMaintenanceFacade {
public:
    using RecordList = std::vector<std::shared_ptr<Maintenance>>;

    virtual ~IMaintenanceFacade() = default;

    // Stores the entry and its expense as new rows in one save, both stamped
    // now, and uploads both while the cloud switch is on; then attaches the
    // listed supporting documents to the entry, on a context of their own,
    // uploading each one attached while the switch is on. Yields the rows
    // saved (the entry and its expense).
    virtual platform::async::Task<int> AddAsync(std::shared_ptr<Maintenance> record,
                                                std::vector<Guid> documentIds) = 0;
    // Stamp only: writes a new change stamp into the entry and into its row,
    // and nothing else, so edits the entry or its expense carry are NOT
    // stored. When the row was stamped, the entry and its expense as passed
    // are uploaded while the cloud switch is on. Yields the rows changed.
    virtual platform::async::Task<int> UpdateAsync(std::shared_ptr<Maintenance> record) = 0;
    // The write of an edited entry: every column of the entry and of its
    // expense, both stamped now, over their rows; both uploaded while the
    // cloud switch is on when rows were written. Yields the rows saved.
    virtual platform::async::Task<int> UpdateAndSaveAsync(std::shared_ptr<Maintenance> record) = 0;
    // Deletes the entry with its expense and its supporting documents (and
    // their files); when rows went and the cloud switch is on, the cloud's
    // records of the entry and of the expense go too. Yields the rows deleted.
    virtual platform::async::Task<int> DeleteByIdAsync(Guid id, Guid expenseId) = 0;
    // The table's parameterless command; no stamp, no upload. Yields the rows changed.
    virtual platform::async::Task<int> RunTableCommandAsync() = 0;
    // Null when no row has the key; without related rows.
    virtual platform::async::Task<std::shared_ptr<Maintenance>> GetByIdAsync(Guid id) = 0;
    // The entries the filter selects, newest first, with Vehicle, Shop,
    // Expense and Documents. The filter must live until the call has completed.
    virtual platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Maintenance>& filter) = 0;
    // The entries whose RecordFlag equals flag, with Vehicle, Shop and Expense.
    virtual platform::async::Task<RecordList> GetAllAsync(bool flag) = 0;
    // One entry per calendar year among the vehicle's entries in use.
    virtual platform::async::Task<RecordList> GetOnePerYearAsync(Guid vehicleId) = 0;
};

} // namespace kelo
