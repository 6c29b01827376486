#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/facades/IStampedFacade.h"
#include "shared/data/models/ExpenseModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The expenses as the view models reach them: the stamped calls and these.
// The lists are ordered by date, newest first.
class IExpenseFacade : public IStampedFacade<Expense> {
public:
    using ModelList = std::vector<std::shared_ptr<ExpenseModel>>;

    // The table's parameterless command; no stamp, no upload. Yields the rows changed.
    virtual platform::async::Task<int> RunTableCommandAsync() = 0;
    // Null when no row has the key.
    virtual platform::async::Task<std::shared_ptr<Expense>> GetByIdAsync(Guid id) = 0;
    // The rows the filter selects (a record filter or a key filter), each
    // with its Vehicle. The filter must live until the call has completed.
    virtual platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Expense>& filter) = 0;
    virtual platform::async::Task<RecordList> GetByVehicleAsync(Guid vehicleId, bool flag) = 0;
    // The vehicle's rows of the kind dated at or after date.
    virtual platform::async::Task<RecordList> GetByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date,
                                                                          bool flag) = 0;
    // A year of -1 means every year.
    virtual platform::async::Task<RecordList> GetByKindAndYearAsync(int kind, int year, Guid vehicleId,
                                                                   bool flag) = 0;
    // One expense per calendar year among the vehicle's expenses of the kind.
    virtual platform::async::Task<RecordList> GetOnePerYearByVehicleAndKindAsync(Guid vehicleId, int kind,
                                                                                 bool flag) = 0;
    // One expense per calendar year of the vehicle, as models (change kind
    // 0) carrying the key, amount, date, kind, vehicle, Flag1, description,
    // stamp and RecordFlag of their record; empty, never null, without any.
    virtual platform::async::Task<ModelList> GetOnePerYearByVehicleAsync(Guid vehicleId) = 0;
};

} // namespace kelo
