/*
 * Passes fetched lists to the store's import for their kind and answers whether cloud sync is
 * enabled.
 */
#include "shared/data/facades/SyncedRecordImportFacade.h"

#include "shared/data/stores/SyncedRecordImportStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

template <class R>
Task<MergeResult<ModelOf<R>>> SyncedRecordImportFacade::Import(List<FetchedOf<R>> incoming) {
    return Run<SyncedRecordImportStore>(&SyncedRecordImportStore::ImportAsync<R>, std::move(incoming));
}

// The header's inline overrides call Import, but its body stands here, so it is instantiated for
// each kind in KELO_SYNCED_KINDS.
#define KELO_INSTANTIATE_IMPORT(R) \
    template Task<MergeResult<ModelOf<R>>> SyncedRecordImportFacade::Import<R>(List<FetchedOf<R>>);
KELO_SYNCED_KINDS(KELO_INSTANTIATE_IMPORT)
#undef KELO_INSTANTIATE_IMPORT

Task<bool> SyncedRecordImportFacade::IsCloudSyncEnabledAsync() {
    return Run<SyncedRecordImportStore>([](SyncedRecordImportStore& store) { return store.IsCloudSyncEnabledAsync(); });
}

} // namespace kelo
