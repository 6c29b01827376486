#pragma once

#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

namespace kelo {

// The data store of the RecordT03 rows.
class RecordT03Store final : public StampedStore<RecordT03> {
public:
    explicit RecordT03Store(UnitOfWork& unitOfWork);
};

} // namespace kelo
