#include "shared/data/facades/MaintenanceFacade.h"

#include "shared/data/stores/MaintenanceStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

namespace {
using Store = MaintenanceStore;
} // namespace

Task<int> MaintenanceFacade::AddAsync(std::shared_ptr<Maintenance> record, std::vector<Guid> documentIds) {
    return Run<Store>(&Store::AddAsync, record, documentIds);
}

Task<int> MaintenanceFacade::UpdateAsync(std::shared_ptr<Maintenance> record) {
    return Run<Store>(&Store::UpdateAsync, record);
}

Task<int> MaintenanceFacade::UpdateAndSaveAsync(std::shared_ptr<Maintenance> record) {
    return Run<Store>(&Store::UpdateAndSaveAsync, record);
}

Task<int> MaintenanceFacade::DeleteByIdAsync(Guid id, Guid expenseId) {
    return Run<Store>(&Store::DeleteByIdAsync, id, expenseId);
}

Task<int> MaintenanceFacade::RunTableCommandAsync() {
    return Run<Store>(&Store::RunTableCommandAsync);
}

Task<std::shared_ptr<Maintenance>> MaintenanceFacade::GetByIdAsync(Guid id) {
    return Run<Store>(&Store::GetByIdAsync, id);
}

Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetFilteredAsync(const QueryFilter<Maintenance>& filter) {
    return Run<Store>(&Store::GetFilteredAsync, filter);
}

Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetAllAsync(bool flag) {
    return Run<Store>(&Store::GetAllAsync, flag);
}

Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetOnePerYearAsync(Guid vehicleId) {
    return Run<Store>(&Store::GetOnePerYearAsync, vehicleId);
}

} // namespace kelo
