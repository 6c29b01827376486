#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

namespace kelo {

// The data store of the expenses. The lists are the repository's, ordered
// by date; the year lists hold one expense per calendar year.
class ExpenseStore final : public StampedStore<Expense> {
public:
    explicit ExpenseStore(UnitOfWork& unitOfWork);

    // The table's parameterless command; no stamp, no save, no upload.
    platform::async::Task<int> RunTableCommandAsync();
    // Null when no row has the key.
    platform::async::Task<std::shared_ptr<Expense>> GetByIdAsync(Guid id);
    // With each expense's Vehicle.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Expense>& filter);
    platform::async::Task<RecordList> GetByVehicleAsync(Guid vehicleId, bool flag);
    // Kind, Date and Amount only, in no order (the statistics' sums).
    platform::async::Task<RecordList> GetAmountsByVehicleAsync(Guid vehicleId, bool flag);
    platform::async::Task<RecordList> GetByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date, bool flag);
    // A year of -1 means every year; without Vehicle.
    platform::async::Task<RecordList> GetByKindAndYearAsync(int kind, int year, Guid vehicleId, bool flag);
    // Among the vehicle's expenses of the kind whose RecordFlag is false,
    // whatever flag says.
    platform::async::Task<RecordList> GetOnePerYearByVehicleAndKindAsync(Guid vehicleId, int kind, bool flag);
    platform::async::Task<RecordList> GetOnePerYearAsync();
    platform::async::Task<RecordList> GetOnePerYearByVehicleAsync(Guid vehicleId);
};

} // namespace kelo
