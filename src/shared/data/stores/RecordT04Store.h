#pragma once

#include "shared/data/access/RecordCountItem.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

#include <vector>

namespace kelo {

// The data store of the RecordT04 rows, which RecordT13 rows refer to.
class RecordT04Store final : public StampedStore<RecordT04> {
public:
    explicit RecordT04Store(UnitOfWork& unitOfWork);

    // Null when no row has the key.
    platform::async::Task<std::shared_ptr<RecordT04>> GetByIdAsync(Guid id);
    // One item: how many RecordT13 rows refer to the key.
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id);
    // The table's parameterless command; no stamp, no save, no upload.
    platform::async::Task<int> RunTableCommandAsync();

protected:
    // Detail2 stays on the device: the uploaded model leaves it out.
    platform::async::Task<> SendToCloudAsync(RecordPtr record, ChangeKind changeKind) override;
};

} // namespace kelo
