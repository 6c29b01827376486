#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/facades/IStampedFacade.h"

namespace kelo {

// The vehicles' RecordT11 rows as the view models reach them: the stamped
// calls and these. The lists are ordered by date and keep the rows whose
// RecordFlag equals flag.
class IRecordT11Facade : public IStampedFacade<RecordT11> {
public:
    // The rows the filter selects; the filter is the whole condition and
    // must live until the call has completed.
    virtual platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<RecordT11>& filter) = 0;
    virtual platform::async::Task<RecordList> GetByVehicleAsync(Guid vehicleId, bool flag) = 0;
    // One row for each calendar year in which the vehicle has a row.
    virtual platform::async::Task<RecordList> GetOnePerYearAsync(Guid vehicleId, bool flag) = 0;
    // The vehicle's rows dated at or after date.
    virtual platform::async::Task<RecordList> GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag) = 0;
    // The vehicle's rows of the calendar year, or of every year when year is -1.
    virtual platform::async::Task<RecordList> GetByVehicleAndYearAsync(int year, Guid vehicleId, bool flag) = 0;
    // The table's parameterless command; no stamp, no upload. Yields the rows changed.
    virtual platform::async::Task<int> RunTableCommandAsync() = 0;
};

} // namespace kelo
