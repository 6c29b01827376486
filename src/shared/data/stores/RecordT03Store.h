#pragma once

#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"

namespace kelo {

// The data store of the RecordT03 rows.
class RecordT03Store final
    : public StampedStore<RecordT03, RecordT03Model, IRecordT03CloudService, &UnitOfWork::RecordT03Repository> {
public:
    explicit RecordT03Store(UnitOfWork& unitOfWork);
};

} // namespace kelo
