/*
 * Forwards the RecordT11 queries and the table command to RecordT11Store through Run, returning
 * each task unawaited. Selection happens in the store; the flag is passed on without being
 * interpreted here.
 */
#include "shared/data/facades/RecordT11Facade.h"

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

// The filter is taken by reference, so it must outlive the returned task, not just this call.
Task<RecordT11Facade::RecordList> RecordT11Facade::GetFilteredAsync(const QueryFilter<RecordT11>& filter) {
    return Run<RecordT11Store>(&RecordT11Store::GetFilteredAsync, filter);
}

Task<RecordT11Facade::RecordList> RecordT11Facade::GetByVehicleAsync(Guid vehicleId, bool flag) {
    return Run<RecordT11Store>(&RecordT11Store::GetByVehicleAsync, vehicleId, flag);
}

Task<RecordT11Facade::RecordList> RecordT11Facade::GetOnePerYearAsync(Guid vehicleId, bool flag) {
    return Run<RecordT11Store>(&RecordT11Store::GetOnePerYearAsync, vehicleId, flag);
}

Task<RecordT11Facade::RecordList> RecordT11Facade::GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag) {
    return Run<RecordT11Store>(&RecordT11Store::GetByVehicleAndDateAsync, vehicleId, date, flag);
}

// Here the year comes before the vehicle key, unlike the date query above, and the store method
// expects the same order.
Task<RecordT11Facade::RecordList> RecordT11Facade::GetByVehicleAndYearAsync(int year, Guid vehicleId, bool flag) {
    return Run<RecordT11Store>(&RecordT11Store::GetByVehicleAndYearAsync, year, vehicleId, flag);
}

Task<int> RecordT11Facade::RunTableCommandAsync() {
    return Run<RecordT11Store>(&RecordT11Store::RunTableCommandAsync);
}

} // namespace kelo
