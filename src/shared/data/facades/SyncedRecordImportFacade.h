/*
 * Maps one named, virtual import call per synced kind onto a single private template, Import. The
 * named calls are needed because a template member cannot be virtual. Each takes its list by value
 * and moves it on, and the result is a MergeResult of that kind's model.
 */
#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/ISyncedRecordImportFacade.h"

#include <utility>

namespace kelo {

// The data facade of the imports from the cloud, over SyncedRecordImportStore.
class SyncedRecordImportFacade : public DataFacadeBase, public ISyncedRecordImportFacade {
public:
    // The kind is written out in the call because the list's element type does not always name it,
    // as the supporting documents show. Moving the list avoids copying it on the way to the store.
    platform::async::Task<MergeResult<RecordT01Model>> ImportRecordT01Async(List<RecordT01> incoming) override {
        return Import<RecordT01>(std::move(incoming));
    }
    platform::async::Task<MergeResult<VehicleModel>> ImportVehicleAsync(List<Vehicle> incoming) override {
        return Import<Vehicle>(std::move(incoming));
    }
    platform::async::Task<MergeResult<ShopModel>> ImportShopAsync(List<Shop> incoming) override {
        return Import<Shop>(std::move(incoming));
    }
    platform::async::Task<MergeResult<ExpenseModel>> ImportExpenseAsync(List<Expense> incoming) override {
        return Import<Expense>(std::move(incoming));
    }
    platform::async::Task<MergeResult<RecordT11Model>> ImportRecordT11Async(List<RecordT11> incoming) override {
        return Import<RecordT11>(std::move(incoming));
    }
    platform::async::Task<MergeResult<MaintenanceModel>> ImportMaintenanceAsync(List<Maintenance> incoming) override {
        return Import<Maintenance>(std::move(incoming));
    }
    // The incoming items are models here, not records, yet the template argument is still the
    // record type SupportingDocument. FetchedOf turns it into the type that arrives, and ModelOf
    // into the type that is returned.
    platform::async::Task<MergeResult<SupportingDocumentModel>> ImportSupportingDocumentAsync(List<SupportingDocumentModel> incoming) override {
        return Import<SupportingDocument>(std::move(incoming));
    }
    platform::async::Task<MergeResult<RecordT04Model>> ImportRecordT04Async(List<RecordT04> incoming) override {
        return Import<RecordT04>(std::move(incoming));
    }
    platform::async::Task<MergeResult<RecordT13Model>> ImportRecordT13Async(List<RecordT13> incoming) override {
        return Import<RecordT13>(std::move(incoming));
    }
    platform::async::Task<MergeResult<RecordT03Model>> ImportRecordT03Async(List<RecordT03> incoming) override {
        return Import<RecordT03>(std::move(incoming));
    }
    platform::async::Task<MergeResult<ScheduledServiceModel>> ImportScheduledServiceAsync(List<ScheduledService> incoming) override {
        return Import<ScheduledService>(std::move(incoming));
    }
    // Like the supporting documents, these arrive as models, while Import is still called with the
    // record type RecordT16.
    platform::async::Task<MergeResult<RecordT16Model>> ImportRecordT16Async(List<RecordT16Model> incoming) override {
        return Import<RecordT16>(std::move(incoming));
    }
    // Concerns no single kind, so it bypasses Import and asks the store directly.
    platform::async::Task<bool> IsCloudSyncEnabledAsync() override;

private:
    // The import of one kind (SyncedRecordImportStore::ImportAsync).
    template <class R>
    platform::async::Task<MergeResult<ModelOf<R>>> Import(List<FetchedOf<R>> incoming);
};

} // namespace kelo
