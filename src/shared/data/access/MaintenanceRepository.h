#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/MaintenanceModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The maintenance entries: their lists, the year choice, the delete of an
// entry with its expense and documents, and the merge with the cloud copy.
// The lists that say so carry each entry's Vehicle, Shop and Expense.
class MaintenanceRepository : public RecordRepository<Maintenance> {
public:
    using MaintenanceList = std::vector<std::shared_ptr<Maintenance>>;

    explicit MaintenanceRepository(AppDbContext& context);

    using RecordRepository::GetByIdAsync;
    // The filter's predicate, asked once, is the whole filter; with Vehicle,
    // Shop, Expense and Documents; newest Date1 first.
    platform::async::Task<MaintenanceList> GetFilteredAsync(const QueryFilter<Maintenance>& filter);
    // One vehicle's entries with RecordFlag = flag; with Vehicle, Shop, Expense.
    platform::async::Task<MaintenanceList> GetByVehicleAsync(Guid vehicleId, bool flag);
    // As GetByVehicleAsync, dated at or after date (the start of a statistics period).
    platform::async::Task<MaintenanceList> GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag);
    // The entries with RecordFlag = flag; with Vehicle, Shop, Expense.
    platform::async::Task<MaintenanceList> GetByFlagAsync(bool flag);
    // The entries done at the shop, untracked and without related rows.
    platform::async::Task<MaintenanceList> GetByShopAsync(Guid shopId);
    using RecordRepository::AddAsync;
    using RecordRepository::ExistsAsync;
    using RecordRepository::Update;
    using RecordRepository::UpdateStampAsync;
    // Removes the entry, its expense and its supporting documents and saves
    // the context; then deletes the documents' folder. Yields the rows the
    // save wrote, 0 when no entry has the key.
    platform::async::Task<int> DeleteWithDependentsAsync(Guid id);
    using RecordRepository::ExecuteTableCommandAsync;
    // One entry per calendar year of Date1 among one vehicle's entries whose
    // RecordFlag is false, newest year first.
    platform::async::Task<MaintenanceList> GetYearEntriesByVehicleAsync(Guid vehicleId);
    // See RecordMerge.h; an entry is taken only when its vehicle, shop and
    // expense are stored here.
    platform::async::Task<MergeResult<MaintenanceModel>>
    MergeIncomingAsync(std::vector<std::shared_ptr<Maintenance>> incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
