#pragma once

#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

namespace kelo {

// The data store of the RecordT01 rows.
class RecordT01Store final : public StampedStore<RecordT01> {
public:
    explicit RecordT01Store(UnitOfWork& unitOfWork);
};

} // namespace kelo
