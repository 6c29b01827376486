/*
 * Forwards queries and writes on scheduled services, and on the RecordT08 rows that belong to
 * them, to ScheduledServiceStore. Each method names one store operation and hands its arguments to
 * Run, whose task goes straight back to the caller. Results are records, with no conversion to
 * models.
 */
#include "shared/data/facades/ScheduledServiceFacade.h"

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

Task<ScheduledServiceFacade::RecordList>
ScheduledServiceFacade::GetFilteredAsync(const QueryFilter<ScheduledService>& filter) {
    return Run<ScheduledServiceStore>(&ScheduledServiceStore::GetFilteredAsync, filter);
}

Task<int> ScheduledServiceFacade::CountOpenAsync(bool flag) {
    return Run<ScheduledServiceStore>(&ScheduledServiceStore::CountOpenAsync, flag);
}

Task<std::shared_ptr<ScheduledService>> ScheduledServiceFacade::GetByIdAsync(Guid id) {
    return Run<ScheduledServiceStore>(&ScheduledServiceStore::GetByIdAsync, id);
}

Task<int> ScheduledServiceFacade::RunTableCommandAsync() {
    return Run<ScheduledServiceStore>(&ScheduledServiceStore::RunTableCommandAsync);
}

// The key passed on is the id of the service, not an id of the RecordT08 row;
// DeleteRecordT08sAsync takes the same key.
Task<std::shared_ptr<RecordT08>> ScheduledServiceFacade::GetRecordT08Async(Guid serviceId) {
    return Run<ScheduledServiceStore>(&ScheduledServiceStore::GetRecordT08Async, serviceId);
}

Task<int> ScheduledServiceFacade::AddRecordT08Async(std::shared_ptr<RecordT08> row) {
    return Run<ScheduledServiceStore>(&ScheduledServiceStore::AddRecordT08Async, row);
}

Task<int> ScheduledServiceFacade::DeleteRecordT08sAsync(Guid serviceId) {
    return Run<ScheduledServiceStore>(&ScheduledServiceStore::DeleteRecordT08sAsync, serviceId);
}

} // namespace kelo
