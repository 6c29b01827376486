#pragma once

#include "shared/data/facades/IRecordT13Facade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/RecordT13Store.h"

namespace kelo {

// The data facade of the RecordT13 rows, over RecordT13Store.
class RecordT13Facade : public StampedFacade<RecordT13Store, IRecordT13Facade> {
public:
    platform::async::Task<std::shared_ptr<RecordT13>> GetByIdAsync(Guid id) override;
    platform::async::Task<int> RunTableCommandAsync() override;
};

} // namespace kelo
