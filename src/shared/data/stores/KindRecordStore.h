#pragma once

#include "shared/data/UnitOfWork.h"
#include "shared/data/stores/StoreBase.h"

#include <memory>
#include <vector>

namespace kelo {

// The data store of the settings rows, one per kind code; the row of kind
// code 0 is the cloud switch that every mirrored store reads. The table
// stays on the device: no stamp, no cloud step.
class KindRecordStore final : public StoreBase {
public:
    using RecordList = std::vector<std::shared_ptr<KindRecord>>;

    explicit KindRecordStore(UnitOfWork& unitOfWork) : StoreBase(unitOfWork) {}

    // Adds the row and saves at once; yields the rows written.
    platform::async::Task<int> AddAsync(std::shared_ptr<KindRecord> record);
    // The first row of the kind code; null when there is none.
    platform::async::Task<std::shared_ptr<KindRecord>> GetByKindAsync(int kindCode);
    platform::async::Task<RecordList> GetAllAsync();
    // Writes every column of the row over the row with its key and saves at
    // once; yields the rows written (0 when no row has the key).
    platform::async::Task<int> UpdateAsync(std::shared_ptr<KindRecord> record);
    // Adds the default rows that are missing (the start-up's step); yields
    // the rows written by the last save.
    platform::async::Task<int> SeedDefaultKindsAsync();
};

} // namespace kelo
