#pragma once

#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

namespace kelo {

// The data store of the RecordT13 rows, each linking a vehicle to a
// RecordT04 row. An add of a pair already linked saves nothing, yields 0 and
// uploads nothing; the full update makes no such test.
class RecordT13Store final : public StampedStore<RecordT13> {
public:
    explicit RecordT13Store(UnitOfWork& unitOfWork);

    // Null when no row has the key.
    platform::async::Task<RecordPtr> GetByIdAsync(Guid id);
    // The table's parameterless command; no stamp, no save, no upload.
    platform::async::Task<int> RunTableCommandAsync();
};

} // namespace kelo
