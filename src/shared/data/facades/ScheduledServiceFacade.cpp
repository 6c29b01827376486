#include "shared/data/facades/ScheduledServiceFacade.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = ScheduledServiceStore;
} // namespace

Task<ScheduledServiceFacade::RecordList>
ScheduledServiceFacade::GetFilteredAsync(const QueryFilter<ScheduledService>& filter) {
    return Run<Store>(&Store::GetFilteredAsync, filter);
}

Task<int> ScheduledServiceFacade::CountOpenAsync(bool flag) {
    return Run<Store>(&Store::CountOpenAsync, flag);
}

Task<std::shared_ptr<ScheduledService>> ScheduledServiceFacade::GetByIdAsync(Guid id) {
    return Run<Store>(&Store::GetByIdAsync, id);
}

Task<int> ScheduledServiceFacade::RunTableCommandAsync() {
    return Run<Store>(&Store::RunTableCommandAsync);
}

Task<std::shared_ptr<RecordT08>> ScheduledServiceFacade::GetRecordT08Async(Guid serviceId) {
    return Run<Store>(&Store::GetRecordT08Async, serviceId);
}

Task<int> ScheduledServiceFacade::AddRecordT08Async(std::shared_ptr<RecordT08> row) {
    return Run<Store>(&Store::AddRecordT08Async, row);
}

} // namespace kelo
