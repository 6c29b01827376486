#pragma once

#include "shared/data/access/RecordCountItem.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

#include <vector>

namespace kelo {

// The data store of the shops. At most one shop carries the default flag
// (Flag1): the repository's add and full update take it from the other
// shops in the same save, so only the written shop is uploaded.
class ShopStore final : public StampedStore<Shop> {
public:
    explicit ShopStore(UnitOfWork& unitOfWork);

    // Deletes the shop, and with it (by the schema) the maintenance entries
    // and scheduled services done there; an entry owns its expense, so the
    // expenses of those entries go in the same transaction. Once committed,
    // the cloud's records of the shop, of each entry with its expense and of
    // each scheduled service go too. Yields the shop rows deleted.
    platform::async::Task<int> DeleteByIdAsync(Guid id);
    // Null when no row has the key.
    platform::async::Task<std::shared_ptr<Shop>> GetByIdAsync(Guid id);
    // Two items, maintenance entries first, then scheduled services, that
    // refer to the shop.
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id);
    // The table's parameterless command; no stamp, no save, no upload.
    platform::async::Task<int> RunTableCommandAsync();

protected:
    // The default flag moves with the save, so the repository queues its
    // command before the shop is marked.
    platform::async::Task<> MarkModifiedAsync(RecordPtr record) override;
};

} // namespace kelo
