#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

namespace kelo {

// The data store of the scheduled services (Date1 the due date, Flag1 done)
// and of the RecordT08 rows that tie a service to its calendar event. The
// RecordT08 rows stay on the device: no stamp, no cloud step.
class ScheduledServiceStore final : public StampedStore<ScheduledService> {
public:
    explicit ScheduledServiceStore(UnitOfWork& unitOfWork);

    // In the order of GetAllAsync.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<ScheduledService>& filter);
    // The services of the flag that are not done and were due before now.
    platform::async::Task<int> CountOpenAsync(bool flag);
    // Null when no row has the key.
    platform::async::Task<RecordPtr> GetByIdAsync(Guid id);
    // The table's parameterless command; no stamp, no save, no upload.
    platform::async::Task<int> RunTableCommandAsync();

    // Null when the service has no RecordT08 row.
    platform::async::Task<std::shared_ptr<RecordT08>> GetRecordT08Async(Guid serviceId);
    // Adds the row as it comes and saves. Yields the rows the save wrote.
    platform::async::Task<int> AddRecordT08Async(std::shared_ptr<RecordT08> row);
    // Removes every RecordT08 row of the service and saves. Yields the rows removed.
    platform::async::Task<int> DeleteRecordT08sAsync(Guid serviceId);
};

} // namespace kelo
