#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

namespace kelo {

// The data store of the vehicles' RecordT11 rows: the mirrored writes, and
// the lists of the rows' page, each ordered by date as the repository gives
// them and keeping only the rows whose RecordFlag equals the flag (but the
// filtered one, whose filter is the whole condition).
class RecordT11Store final : public StampedStore<RecordT11> {
public:
    explicit RecordT11Store(UnitOfWork& unitOfWork);

    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<RecordT11>& filter);
    platform::async::Task<RecordList> GetByVehicleAsync(Guid vehicleId, bool flag);
    // One row for each calendar year in which the vehicle has a row; only
    // the year of each row's date means anything.
    platform::async::Task<RecordList> GetOnePerYearAsync(Guid vehicleId, bool flag);
    // The vehicle's rows dated at or after date.
    platform::async::Task<RecordList> GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag);
    // The vehicle's rows of the calendar year, or of every year when year is -1.
    platform::async::Task<RecordList> GetByVehicleAndYearAsync(int year, Guid vehicleId, bool flag);
    // The table's parameterless command; no stamp, no save, no upload.
    platform::async::Task<int> RunTableCommandAsync();
};

} // namespace kelo
