#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/ISyncedRecordImportFacade.h"

namespace kelo {

// The data facade of the imports from the cloud, over SyncedRecordImportStore.
class SyncedRecordImportFacade : public DataFacadeBase, public ISyncedRecordImportFacade {
public:
    platform::async::Task<MergeResult<RecordT01Model>> ImportRecordT01Async(List<RecordT01> incoming) override;
    platform::async::Task<MergeResult<VehicleModel>> ImportVehicleAsync(List<Vehicle> incoming) override;
    platform::async::Task<MergeResult<ShopModel>> ImportShopAsync(List<Shop> incoming) override;
    platform::async::Task<MergeResult<ExpenseModel>> ImportExpenseAsync(List<Expense> incoming) override;
    platform::async::Task<MergeResult<RecordT11Model>> ImportRecordT11Async(List<RecordT11> incoming) override;
    platform::async::Task<MergeResult<MaintenanceModel>> ImportMaintenanceAsync(List<Maintenance> incoming) override;
    platform::async::Task<MergeResult<SupportingDocumentModel>>
    ImportSupportingDocumentAsync(List<SupportingDocumentModel> incoming) override;
    platform::async::Task<MergeResult<RecordT04Model>> ImportRecordT04Async(List<RecordT04> incoming) override;
    platform::async::Task<MergeResult<RecordT13Model>> ImportRecordT13Async(List<RecordT13> incoming) override;
    platform::async::Task<MergeResult<RecordT03Model>> ImportRecordT03Async(List<RecordT03> incoming) override;
    platform::async::Task<MergeResult<ScheduledServiceModel>>
    ImportScheduledServiceAsync(List<ScheduledService> incoming) override;
    platform::async::Task<MergeResult<RecordT16Model>> ImportRecordT16Async(List<RecordT16Model> incoming) override;
    platform::async::Task<bool> IsCloudSyncEnabledAsync() override;
};

} // namespace kelo
