#include "shared/data/stores/RecordT11Store.h"

namespace kelo {

using platform::async::Task;

RecordT11Store::RecordT11Store(UnitOfWork& unitOfWork) : StampedStore(unitOfWork) {}

Task<RecordT11Store::RecordList> RecordT11Store::GetFilteredAsync(const QueryFilter<RecordT11>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<RecordT11Store::RecordList> RecordT11Store::GetByVehicleAsync(Guid vehicleId, bool flag) {
    return Repository().GetByVehicleAsync(vehicleId, flag);
}

Task<RecordT11Store::RecordList> RecordT11Store::GetOnePerYearAsync(Guid vehicleId, bool flag) {
    return Repository().GetYearEntriesByVehicleAsync(vehicleId, flag);
}

Task<RecordT11Store::RecordList> RecordT11Store::GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag) {
    return Repository().GetByVehicleAndDateAsync(vehicleId, date, flag);
}

Task<RecordT11Store::RecordList> RecordT11Store::GetByVehicleAndYearAsync(int year, Guid vehicleId, bool flag) {
    return Repository().GetByVehicleAndYearAsync(year, vehicleId, flag);
}

Task<int> RecordT11Store::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

} // namespace kelo
