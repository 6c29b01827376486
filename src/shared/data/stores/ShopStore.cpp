/*
 * Deletes a shop together with what depends on it, locally first and then in the cloud, and
 * forwards the shop's reads and table command to the repository. The delete collects the
 * dependants' keys inside a transaction, and the cloud steps use those keys once the transaction
 * has ended.
 */
#include "shared/data/stores/ShopStore.h"

#include "platform/orm/TransactionScope.h"
#include "shared/data/stores/MaintenanceStore.h"
#include "shared/data/stores/ScheduledServiceStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

ShopStore::ShopStore(UnitOfWork& unitOfWork) : StampedStore(unitOfWork) {}

Task<int> ShopStore::DeleteByIdAsync(Guid id) {
    int count = 0;
    MaintenanceRepository::MaintenanceList entries;
    std::vector<Guid> scheduled;
    {
        platform::orm::TransactionScope scope(Work().Context().GetConnection());
        // Entries and services must be read before the shop goes: the schema deletes them with it,
        // and their keys could no longer be found for the cloud steps.
        entries = co_await Work().Repository<Maintenance>().GetByShopAsync(id);
        auto query = Work().Context().ScheduledService().Where(platform::orm::Col<&ScheduledService::ShopId>() == id);
        for (const auto& service : co_await query.AsNoTracking().ToListAsync()) scheduled.push_back(service->Id);
        count = co_await Repository().DeleteByIdAsync(id);
        // The entries are gone now, so nothing refers to their expenses any more.
        for (const auto& entry : entries) (void)co_await Work().Repository<Expense>().DeleteByIdAsync(entry->ExpenseId);
        // An exception before this point leaves the scope incomplete, so the shop, its entries and
        // their expenses all stay.
        scope.Complete();
    }
    if (count == 0) co_return count;
    co_await DeleteFromCloudAsync(id);
    if (!entries.empty()) {
        MaintenanceStore maintenance(Work());
        for (const auto& entry : entries) co_await maintenance.DeleteFromCloudAsync(entry->Id, entry->ExpenseId);
    }
    if (!scheduled.empty()) {
        ScheduledServiceStore services(Work());
        for (const auto& service : scheduled) co_await services.DeleteFromCloudAsync(service);
    }
    co_return count;
}

Task<std::shared_ptr<Shop>> ShopStore::GetByIdAsync(Guid id) { return Repository().GetByIdAsync(id); }

Task<std::vector<RecordCountItem>> ShopStore::GetDependentCountsAsync(Guid id) {
    return Repository().GetDependentCountsAsync(id);
}

Task<int> ShopStore::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

// UpdateAndSaveAsync awaits this between stamping the shop and saving it, so whatever the
// repository queues here goes out with that save.
Task<> ShopStore::MarkModifiedAsync(RecordPtr record) { return Repository().UpdateShopAsync(std::move(record)); }

} // namespace kelo
