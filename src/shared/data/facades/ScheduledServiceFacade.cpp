#include "shared/data/facades/ScheduledServiceFacade.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = ScheduledServiceStore;
} // namespace

Task<ScheduledServiceFacade::RecordList>
ScheduledServiceFacade::GetFilteredAsync(const QueryFilter<ScheduledService>& filter) {
    return Run<Store>([&filter](Store& store) { return store.GetFilteredAsync(filter); });
}

Task<int> ScheduledServiceFacade::CountOpenAsync(bool flag) {
    return Run<Store>([flag](Store& store) { return store.CountOpenAsync(flag); });
}

Task<std::shared_ptr<ScheduledService>> ScheduledServiceFacade::GetByIdAsync(Guid id) {
    return Run<Store>([id](Store& store) { return store.GetByIdAsync(id); });
}

Task<int> ScheduledServiceFacade::RunTableCommandAsync() {
    return Run<Store>([](Store& store) { return store.RunTableCommandAsync(); });
}

Task<std::shared_ptr<RecordT08>> ScheduledServiceFacade::GetRecordT08Async(Guid serviceId) {
    return Run<Store>([serviceId](Store& store) { return store.GetRecordT08Async(serviceId); });
}

Task<int> ScheduledServiceFacade::AddRecordT08Async(std::shared_ptr<RecordT08> row) {
    return Run<Store>([row](Store& store) { return store.AddRecordT08Async(row); });
}

} // namespace kelo
