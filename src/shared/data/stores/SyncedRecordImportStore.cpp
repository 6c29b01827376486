#include "shared/data/stores/SyncedRecordImportStore.h"

#include "platform/orm/TransactionScope.h"
#include "shared/data/stores/PendingCloudDeletes.h"
#include "shared/data/cloud/ICloudServices.h"

#include <string>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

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

} // namespace

// The merge of one kind and the save of what it added, committed together.
// The merge's own scope and the save's become savepoints of this one.
template <class R>
Task<MergeResult<ModelOf<R>>> SyncedRecordImportStore::ImportAsync(List<FetchedOf<R>> incoming) {
    UnitOfWork& work = Work();
    co_await LeaveOutPendingDeletesAsync<R>(incoming);
    // The records that the kind's last fetch could not read are in the cloud
    // all the same, perhaps newer than here.
    std::vector<platform::core::Guid> unreadable;
    if (const auto cloud = GetCloudService<R>()) unreadable = cloud->UnreadKeys();
    platform::orm::TransactionScope scope(work.Context().GetConnection());
    auto result = co_await work.Repository<R>().MergeIncomingAsync(std::move(incoming), std::move(unreadable));
    // Also when the merge yields none or nothing: the records it added wait in the context.
    co_await work.SaveAsync();
    scope.Complete();
    co_return result;
}

#define KELO_INSTANTIATE_IMPORT(R)                                  \
    template Task<MergeResult<ModelOf<R>>> SyncedRecordImportStore::ImportAsync<R>(List<FetchedOf<R>>);
KELO_SYNCED_KINDS(KELO_INSTANTIATE_IMPORT)
#undef KELO_INSTANTIATE_IMPORT

} // namespace kelo
