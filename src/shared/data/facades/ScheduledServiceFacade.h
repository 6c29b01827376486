/*
 * Extends the common calls of StampedFacade with the filtered query, the open count and the
 * RecordT08 calls of the scheduled services.
 */
#pragma once

#include "shared/data/facades/IScheduledServiceFacade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/ScheduledServiceStore.h"

namespace kelo {

// The data facade of the scheduled services, over ScheduledServiceStore.
class ScheduledServiceFacade : public StampedFacade<ScheduledServiceStore, IScheduledServiceFacade> {
public:
    // RecordList is the list type that StampedFacade takes over from the interface, so this query
    // and GetAllAsync return the same type.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<ScheduledService>& filter) override;
    platform::async::Task<int> CountOpenAsync(bool flag) override;
    platform::async::Task<std::shared_ptr<ScheduledService>> GetByIdAsync(Guid id) override;
    platform::async::Task<int> RunTableCommandAsync() override;
    platform::async::Task<std::shared_ptr<RecordT08>> GetRecordT08Async(Guid serviceId) override;
    platform::async::Task<int> AddRecordT08Async(std::shared_ptr<RecordT08> row) override;
    platform::async::Task<int> DeleteRecordT08sAsync(Guid serviceId) override;
};

} // namespace kelo
