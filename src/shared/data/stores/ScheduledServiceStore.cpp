/*
 * Passes reads and the table command straight to the repository, returning its task as it is. The
 * two RecordT08 writes instead await the repository and then save the unit of work, and neither
 * writes a change stamp nor starts a cloud step.
 */
#include "shared/data/stores/ScheduledServiceStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

ScheduledServiceStore::ScheduledServiceStore(UnitOfWork& unitOfWork)
    : StampedStore(unitOfWork) {}

Task<ScheduledServiceStore::RecordList>
ScheduledServiceStore::GetFilteredAsync(const QueryFilter<ScheduledService>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<int> ScheduledServiceStore::CountOpenAsync(bool flag) { return Repository().CountByFlagAsync(flag); }

Task<ScheduledServiceStore::RecordPtr> ScheduledServiceStore::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<int> ScheduledServiceStore::RunTableCommandAsync() {
    return Repository().ExecuteTableCommandAsync();
}

Task<std::shared_ptr<RecordT08>> ScheduledServiceStore::GetRecordT08Async(Guid serviceId) {
    return Repository().GetRecordT08ByServiceIdAsync(serviceId);
}

// A null row is refused before the repository is touched, so nothing is saved for it.
Task<int> ScheduledServiceStore::AddRecordT08Async(std::shared_ptr<RecordT08> row) {
    if (!row) throw platform::core::ArgumentNullException("row");
    co_await Repository().AddRecordT08Async(std::move(row));
    co_return co_await Work().SaveAsync();
}

Task<int> ScheduledServiceStore::DeleteRecordT08sAsync(Guid serviceId) {
    co_await Repository().RemoveRecordT08sAsync(serviceId);
    // The number yielded is that of the save; the removal above gives none to use.
    co_return co_await Work().SaveAsync();
}

} // namespace kelo
