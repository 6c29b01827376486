#pragma once

#include "shared/data/facades/IRecordT04Facade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/RecordT04Store.h"

namespace kelo {

// The data facade of the RecordT04 rows, over RecordT04Store.
class RecordT04Facade : public StampedFacade<RecordT04Store, IRecordT04Facade> {
public:
    platform::async::Task<std::shared_ptr<RecordT04>> GetByIdAsync(Guid id) override;
    platform::async::Task<int> RunTableCommandAsync() override;
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id) override;
};

} // namespace kelo
