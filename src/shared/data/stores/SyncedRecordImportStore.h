#pragma once

#include "platform/async/Task.h"
#include "shared/data/UnitOfWork.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/stores/StoreBase.h"

#include <memory>
#include <vector>

namespace kelo {

// Takes the records fetched from the cloud into their tables, one kind per
// call, through the kind's merge, and yields the local records to upload:
// those the cloud lacks (change kind 0) and those it holds older (change
// kind 1), or none when the table was empty and records came in. The caller
// uploads what it yields; the store itself only retries, before each import,
// the cloud deletes this device could not make (PendingCloudDeletes), and
// leaves the records they name out of the import. From the kind's
// synchroniser it takes the keys its last fetch could not read, which the
// merge leaves alone.
//
// An import is applied whole or not at all: the merge's writes and the save
// of the records it added run in one transaction, committed before the
// result is handed back. A failed import thus leaves the table as it was and
// offers nothing for upload; the next synchronisation simply runs it again.
// Files that a merge stores for its rows are in place before the rows are
// committed, so a row never names a missing file; a failed import can only
// leave spare copies behind, which the next import writes over.
class SyncedRecordImportStore final : public StoreBase {
public:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    explicit SyncedRecordImportStore(UnitOfWork& unitOfWork) : StoreBase(unitOfWork) {}

    // The import of one kind (KELO_SYNCED_KINDS of RecordKind.h).
    template <class R>
    platform::async::Task<MergeResult<ModelOf<R>>> ImportAsync(List<FetchedOf<R>> incoming);

    // The cloud switch; a missing settings row counts as off, as for every store.
    platform::async::Task<bool> IsCloudSyncEnabledAsync() const { return IsCloudSyncOnAsync(); }
};

} // namespace kelo
