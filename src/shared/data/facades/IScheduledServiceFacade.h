#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/facades/IStampedFacade.h"

#include <memory>

namespace kelo {

// The scheduled services (Date1 the due date, Flag1 done) as the view models
// and the reminder service reach them: the stamped calls and these, among
// them the RecordT08 rows that tie a service to its calendar event, which
// stay on the device (no stamp, no cloud step).
class IScheduledServiceFacade : public IStampedFacade<ScheduledService> {
public:
    // The services the filter selects, in the order of GetAllAsync. The
    // filter must live until the call has completed.
    virtual platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<ScheduledService>& filter) = 0;
    // How many services of the flag are not done and were due before now.
    virtual platform::async::Task<int> CountOpenAsync(bool flag) = 0;
    // Null when no row has the key.
    virtual platform::async::Task<std::shared_ptr<ScheduledService>> GetByIdAsync(Guid id) = 0;
    // The table's parameterless command; no stamp, no upload. Yields the rows changed.
    virtual platform::async::Task<int> RunTableCommandAsync() = 0;
    // The service's RecordT08 row; null when it has none.
    virtual platform::async::Task<std::shared_ptr<RecordT08>> GetRecordT08Async(Guid serviceId) = 0;
    // Stores the row as it comes and saves; never uploads. Yields the rows saved.
    virtual platform::async::Task<int> AddRecordT08Async(std::shared_ptr<RecordT08> row) = 0;
    // Removes every RecordT08 row of the service. Yields the rows removed.
    virtual platform::async::Task<int> DeleteRecordT08sAsync(Guid serviceId) = 0;
};

} // namespace kelo
