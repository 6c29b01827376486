#include "shared/data/stores/SyncedRecordImportStore.h"

#include "platform/orm/TransactionScope.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/stores/PendingCloudDeletes.h"
#include "shared/data/cloud/ICloudServices.h"

#include <string>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

template <class R>
R RecordOf(const RecordRepository<R>&);

// The records that deletes made on this device still wait to leave the cloud
// would come back with the import: the deletes are tried again, and what they
// named is left out, also when the cloud made them now (the incoming list
// was fetched before).
template <class Record, class Incoming>
Task<> LeaveOutPendingDeletesAsync(Incoming& incoming) {
    const std::string kind(platform::orm::Table<Record>::Def().Name);
    const auto held = PendingCloudDeletes::HeldKeys(kind);
    if (held.empty()) co_return;
    co_await PendingCloudDeletes::RetryAsync(kind);
    std::erase_if(incoming, [&held](const auto& item) {
        if constexpr (requires { item->Id(); })
            return item && held.contains(item->Id());
        else
            return item && held.contains(item->Id);
    });
}

// The merge of one kind and the save of what it added, committed together.
// The merge's own scope and the save's become savepoints of this one.
template <class Model, auto RepositoryGetter, auto CloudGetter, class Incoming>
Task<MergeResult<Model>> MergeAndSaveAsync(UnitOfWork& work, Incoming incoming) {
    using Record = decltype(RecordOf((work.*RepositoryGetter)()));
    co_await LeaveOutPendingDeletesAsync<Record>(incoming);
    // The records that the kind's last fetch could not read are in the cloud
    // all the same, perhaps newer than here.
    std::vector<platform::core::Guid> unreadable;
    if (const auto cloud = CloudGetter()) unreadable = cloud->UnreadKeys();
    platform::orm::TransactionScope scope(work.Context().GetConnection());
    auto result = co_await (work.*RepositoryGetter)().MergeIncomingAsync(std::move(incoming), std::move(unreadable));
    // Also when the merge yields none or nothing: the records it added wait in the context.
    co_await work.SaveAsync();
    scope.Complete();
    co_return result;
}

} // namespace

Task<MergeResult<RecordT01Model>> SyncedRecordImportStore::ImportRecordT01Async(List<RecordT01> incoming) {
    return MergeAndSaveAsync<RecordT01Model, &UnitOfWork::RecordT01Repository, &GetRecordT01CloudService>(Work(), std::move(incoming));
}

Task<MergeResult<VehicleModel>> SyncedRecordImportStore::ImportVehicleAsync(List<Vehicle> incoming) {
    return MergeAndSaveAsync<VehicleModel, &UnitOfWork::VehicleRepository, &GetVehicleCloudService>(Work(), std::move(incoming));
}

Task<MergeResult<ShopModel>> SyncedRecordImportStore::ImportShopAsync(List<Shop> incoming) {
    return MergeAndSaveAsync<ShopModel, &UnitOfWork::ShopRepository, &GetShopCloudService>(Work(), std::move(incoming));
}

Task<MergeResult<ExpenseModel>> SyncedRecordImportStore::ImportExpenseAsync(List<Expense> incoming) {
    return MergeAndSaveAsync<ExpenseModel, &UnitOfWork::ExpenseRepository, &GetExpenseCloudService>(Work(), std::move(incoming));
}

Task<MergeResult<RecordT11Model>> SyncedRecordImportStore::ImportRecordT11Async(List<RecordT11> incoming) {
    return MergeAndSaveAsync<RecordT11Model, &UnitOfWork::RecordT11Repository, &GetRecordT11CloudService>(Work(), std::move(incoming));
}

Task<MergeResult<MaintenanceModel>> SyncedRecordImportStore::ImportMaintenanceAsync(List<Maintenance> incoming) {
    return MergeAndSaveAsync<MaintenanceModel, &UnitOfWork::MaintenanceRepository, &GetMaintenanceCloudService>(Work(), std::move(incoming));
}

Task<MergeResult<SupportingDocumentModel>>
SyncedRecordImportStore::ImportSupportingDocumentAsync(List<SupportingDocumentModel> incoming) {
    return MergeAndSaveAsync<SupportingDocumentModel, &UnitOfWork::SupportingDocumentRepository, &GetSupportingDocumentCloudService>(
        Work(), std::move(incoming));
}

Task<MergeResult<RecordT04Model>> SyncedRecordImportStore::ImportRecordT04Async(List<RecordT04> incoming) {
    return MergeAndSaveAsync<RecordT04Model, &UnitOfWork::RecordT04Repository, &GetRecordT04CloudService>(Work(), std::move(incoming));
}

Task<MergeResult<RecordT13Model>> SyncedRecordImportStore::ImportRecordT13Async(List<RecordT13> incoming) {
    return MergeAndSaveAsync<RecordT13Model, &UnitOfWork::RecordT13Repository, &GetRecordT13CloudService>(Work(), std::move(incoming));
}

Task<MergeResult<RecordT03Model>> SyncedRecordImportStore::ImportRecordT03Async(List<RecordT03> incoming) {
    return MergeAndSaveAsync<RecordT03Model, &UnitOfWork::RecordT03Repository, &GetRecordT03CloudService>(Work(), std::move(incoming));
}

Task<MergeResult<ScheduledServiceModel>>
SyncedRecordImportStore::ImportScheduledServiceAsync(List<ScheduledService> incoming) {
    return MergeAndSaveAsync<ScheduledServiceModel, &UnitOfWork::ScheduledServiceRepository, &GetScheduledServiceCloudService>(Work(),
                                                                                            std::move(incoming));
}

Task<MergeResult<RecordT16Model>> SyncedRecordImportStore::ImportRecordT16Async(List<RecordT16Model> incoming) {
    return MergeAndSaveAsync<RecordT16Model, &UnitOfWork::RecordT16Repository, &GetRecordT16CloudService>(Work(), std::move(incoming));
}

} // namespace kelo
