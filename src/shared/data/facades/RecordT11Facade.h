/*
 * Adds the vehicle, date and year queries and the table command to what StampedFacade already
 * provides over RecordT11Store. The store and the interface are both template arguments of that
 * base, so the overrides here answer IRecordT11Facade through it, without a second base class.
 */
#pragma once

#include "shared/data/facades/IRecordT11Facade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/RecordT11Store.h"

namespace kelo {

// The data facade of the RecordT11 rows, over RecordT11Store.
class RecordT11Facade : public StampedFacade<RecordT11Store, IRecordT11Facade> {
public:
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<RecordT11>& filter) override;
    platform::async::Task<RecordList> GetByVehicleAsync(Guid vehicleId, bool flag) override;
    platform::async::Task<RecordList> GetOnePerYearAsync(Guid vehicleId, bool flag) override;
    platform::async::Task<RecordList> GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag) override;
    platform::async::Task<RecordList> GetByVehicleAndYearAsync(int year, Guid vehicleId, bool flag) override;
    platform::async::Task<int> RunTableCommandAsync() override;
};

} // namespace kelo
