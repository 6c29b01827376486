#include "shared/data/facades/SyncedRecordImportFacade.h"

#include "shared/data/stores/SyncedRecordImportStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

namespace {
using Store = SyncedRecordImportStore;
} // namespace

Task<MergeResult<RecordT01Model>> SyncedRecordImportFacade::ImportRecordT01Async(List<RecordT01> incoming) {
    return Run<Store>(&Store::ImportRecordT01Async, std::move(incoming));
}

Task<MergeResult<VehicleModel>> SyncedRecordImportFacade::ImportVehicleAsync(List<Vehicle> incoming) {
    return Run<Store>(&Store::ImportVehicleAsync, std::move(incoming));
}

Task<MergeResult<ShopModel>> SyncedRecordImportFacade::ImportShopAsync(List<Shop> incoming) {
    return Run<Store>(&Store::ImportShopAsync, std::move(incoming));
}

Task<MergeResult<ExpenseModel>> SyncedRecordImportFacade::ImportExpenseAsync(List<Expense> incoming) {
    return Run<Store>(&Store::ImportExpenseAsync, std::move(incoming));
}

Task<MergeResult<RecordT11Model>> SyncedRecordImportFacade::ImportRecordT11Async(List<RecordT11> incoming) {
    return Run<Store>(&Store::ImportRecordT11Async, std::move(incoming));
}

Task<MergeResult<MaintenanceModel>> SyncedRecordImportFacade::ImportMaintenanceAsync(List<Maintenance> incoming) {
    return Run<Store>(&Store::ImportMaintenanceAsync, std::move(incoming));
}

Task<MergeResult<SupportingDocumentModel>> SyncedRecordImportFacade::ImportSupportingDocumentAsync(List<SupportingDocumentModel> incoming) {
    return Run<Store>(&Store::ImportSupportingDocumentAsync, std::move(incoming));
}

Task<MergeResult<RecordT04Model>> SyncedRecordImportFacade::ImportRecordT04Async(List<RecordT04> incoming) {
    return Run<Store>(&Store::ImportRecordT04Async, std::move(incoming));
}

Task<MergeResult<RecordT13Model>> SyncedRecordImportFacade::ImportRecordT13Async(List<RecordT13> incoming) {
    return Run<Store>(&Store::ImportRecordT13Async, std::move(incoming));
}

Task<MergeResult<RecordT03Model>> SyncedRecordImportFacade::ImportRecordT03Async(List<RecordT03> incoming) {
    return Run<Store>(&Store::ImportRecordT03Async, std::move(incoming));
}

Task<MergeResult<ScheduledServiceModel>> SyncedRecordImportFacade::ImportScheduledServiceAsync(List<ScheduledService> incoming) {
    return Run<Store>(&Store::ImportScheduledServiceAsync, std::move(incoming));
}

Task<MergeResult<RecordT16Model>> SyncedRecordImportFacade::ImportRecordT16Async(List<RecordT16Model> incoming) {
    return Run<Store>(&Store::ImportRecordT16Async, std::move(incoming));
}

Task<bool> SyncedRecordImportFacade::IsCloudSyncEnabledAsync() {
    return Run<Store>([](Store& store) { return store.IsCloudSyncEnabledAsync(); });
}

} // namespace kelo
