#include "shared/data/facades/RecordT11Facade.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = RecordT11Store;
} // namespace

Task<RecordT11Facade::RecordList> RecordT11Facade::GetFilteredAsync(const QueryFilter<RecordT11>& filter) {
    return Run<Store>([&filter](Store& store) { return store.GetFilteredAsync(filter); });
}

Task<RecordT11Facade::RecordList> RecordT11Facade::GetByVehicleAsync(Guid vehicleId, bool flag) {
    return Run<Store>([=](Store& store) { return store.GetByVehicleAsync(vehicleId, flag); });
}

Task<RecordT11Facade::RecordList> RecordT11Facade::GetOnePerYearAsync(Guid vehicleId, bool flag) {
    return Run<Store>([=](Store& store) { return store.GetOnePerYearAsync(vehicleId, flag); });
}

Task<RecordT11Facade::RecordList> RecordT11Facade::GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag) {
    return Run<Store>([=](Store& store) { return store.GetByVehicleAndDateAsync(vehicleId, date, flag); });
}

Task<RecordT11Facade::RecordList> RecordT11Facade::GetByVehicleAndYearAsync(int year, Guid vehicleId, bool flag) {
    return Run<Store>([=](Store& store) { return store.GetByVehicleAndYearAsync(year, vehicleId, flag); });
}

Task<int> RecordT11Facade::RunTableCommandAsync() {
    return Run<Store>([](Store& store) { return store.RunTableCommandAsync(); });
}

} // namespace kelo
