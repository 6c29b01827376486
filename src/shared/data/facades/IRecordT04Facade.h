#pragma once

#include "shared/data/access/RecordCountItem.h"
#include "shared/data/facades/IStampedFacade.h"

#include <vector>

namespace kelo {

// The RecordT04 rows, which RecordT13 rows refer to, as the view models
// reach them: the stamped calls and these. Detail2 stays on the device: the
// uploads leave it out.
class IRecordT04Facade : public IStampedFacade<RecordT04> {
public:
    // Null when no row has the key.
    virtual platform::async::Task<std::shared_ptr<RecordT04>> GetByIdAsync(Guid id) = 0;
    // The table's parameterless command; no stamp, no upload. Yields the rows changed.
    virtual platform::async::Task<int> RunTableCommandAsync() = 0;
    // One item: how many RecordT13 rows refer to the key.
    virtual platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id) = 0;
};

} // namespace kelo
