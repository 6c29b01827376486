#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/ScheduledServiceModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The scheduled services of the vehicles at the shops (Date1 the due date,
// Flag1 done), the RecordT08 rows that tie a service to its calendar event,
// and the merge with the cloud copy. The lists are ordered by Detail5, then
// by Number1.
class ScheduledServiceRepository : public RecordRepository<ScheduledService> {
public:
    using ServiceList = std::vector<std::shared_ptr<ScheduledService>>;

    explicit ScheduledServiceRepository(AppDbContext& context);

    using RecordRepository::GetByIdAsync;
    // The services whose RecordFlag equals flag.
    platform::async::Task<ServiceList> GetByFlagAsync(bool flag);
    // The filter's predicate, asked once, is the whole filter.
    platform::async::Task<ServiceList> GetFilteredAsync(const QueryFilter<ScheduledService>& filter);
    // The services with RecordFlag = flag that are not done and were due
    // before now (local time of the process clock, read when the count runs).
    platform::async::Task<int> CountByFlagAsync(bool flag);
    using RecordRepository::AddAsync;
    using RecordRepository::Update;
    using RecordRepository::UpdateStampAsync;
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::ExecuteTableCommandAsync;
    // The RecordT08 row of the service (its Guid1), or null when it has
    // none; of several (left by older versions), always the same one.
    platform::async::Task<std::shared_ptr<RecordT08>> GetRecordT08ByServiceIdAsync(Guid serviceId);
    // The row becomes new at the caller's next save.
    platform::async::Task<> AddRecordT08Async(std::shared_ptr<RecordT08> row);
    // Every RecordT08 row of the service goes at the caller's next save.
    platform::async::Task<> RemoveRecordT08sAsync(Guid serviceId);
    // See RecordMerge.h; a service is taken only when its vehicle and its
    // shop are stored here.
    platform::async::Task<MergeResult<ScheduledServiceModel>>
    MergeIncomingAsync(std::vector<std::shared_ptr<ScheduledService>> incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
