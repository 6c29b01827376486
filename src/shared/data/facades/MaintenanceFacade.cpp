/*
 * Passes each call on maintenance entries through Run to the MaintenanceStore method of the same
 * name. The methods are plain functions, not coroutines: they return Run's task as it stands, so a
 * caller awaits the store's work and gets its result unchanged.
 */
#include "shared/data/facades/MaintenanceFacade.h"

#include "shared/data/stores/MaintenanceStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

Task<int> MaintenanceFacade::AddAsync(std::shared_ptr<Maintenance> record, std::vector<Guid> documentIds) {
    return Run<MaintenanceStore>(&MaintenanceStore::AddAsync, record, documentIds);
}

Task<int> MaintenanceFacade::UpdateAsync(std::shared_ptr<Maintenance> record) {
    return Run<MaintenanceStore>(&MaintenanceStore::UpdateAsync, record);
}

Task<int> MaintenanceFacade::UpdateAndSaveAsync(std::shared_ptr<Maintenance> record) {
    return Run<MaintenanceStore>(&MaintenanceStore::UpdateAndSaveAsync, record);
}

// Both keys are Guids, so the compiler does not notice them swapped: id goes first and expenseId
// second, here and in the store.
Task<int> MaintenanceFacade::DeleteByIdAsync(Guid id, Guid expenseId) {
    return Run<MaintenanceStore>(&MaintenanceStore::DeleteByIdAsync, id, expenseId);
}

Task<int> MaintenanceFacade::RunTableCommandAsync() {
    return Run<MaintenanceStore>(&MaintenanceStore::RunTableCommandAsync);
}

Task<std::shared_ptr<Maintenance>> MaintenanceFacade::GetByIdAsync(Guid id) {
    return Run<MaintenanceStore>(&MaintenanceStore::GetByIdAsync, id);
}

// The filter comes in by reference and the task is returned unawaited, so the caller must keep the
// filter alive until that task has completed.
Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetFilteredAsync(const QueryFilter<Maintenance>& filter) {
    return Run<MaintenanceStore>(&MaintenanceStore::GetFilteredAsync, filter);
}

Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetAllAsync(bool flag) {
    return Run<MaintenanceStore>(&MaintenanceStore::GetAllAsync, flag);
}

Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetOnePerYearAsync(Guid vehicleId) {
    return Run<MaintenanceStore>(&MaintenanceStore::GetOnePerYearAsync, vehicleId);
}

} // namespace kelo
