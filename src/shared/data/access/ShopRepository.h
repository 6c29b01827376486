#pragma once

#include "shared/data/access/RecordCountItem.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/ShopModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The shops that maintenance entries and scheduled services refer to. One
// shop at most carries the default flag (Flag1); every write of this
// repository keeps it so, also when it fails.
class ShopRepository : public RecordRepository<Shop> {
public:
    explicit ShopRepository(AppDbContext& context);

    using RecordRepository::GetByIdAsync;
    // The shops whose list flag (RecordFlag) equals flag, the default shop first.
    platform::async::Task<std::vector<std::shared_ptr<Shop>>> GetByFlagAsync(bool flag);
    // Two items, in this order: the maintenance entries and the scheduled
    // services that refer to the shop, each with its label.
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid shopId);
    // Adds the shop, to be written at the caller's next save. A shop that
    // carries the default flag takes it from the shop that had it, which
    // gets the new shop's stamp; that command runs with the save, in its
    // transaction, so a failing save takes the flag from no shop.
    platform::async::Task<> AddAsync(std::shared_ptr<Shop> shop);
    // As AddAsync, for every column of a stored shop.
    platform::async::Task<> UpdateShopAsync(std::shared_ptr<Shop> shop);
    using RecordRepository::UpdateStampAsync;
    // Removes the shop with its maintenance entries and scheduled services.
    // The database refuses it, and nothing is removed, while supporting
    // documents belong to one of those maintenance entries.
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::ExecuteTableCommandAsync;
    // See RecordMerge.h. When the merge writes a shop that carries the
    // default flag, the newest of the flagged shops keeps it and the others
    // lose it with a fresh stamp, to go up to the cloud as changed here.
    platform::async::Task<MergeResult<ShopModel>> MergeIncomingAsync(std::vector<std::shared_ptr<Shop>> incoming, std::vector<Guid> unreadable = {});

private:
    void QueueFlagCommand(const Shop& shop, bool isNew);
};

} // namespace kelo
