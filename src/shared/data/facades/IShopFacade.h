#pragma once

#include "shared/data/access/RecordCountItem.h"
#include "shared/data/facades/IStampedFacade.h"

#include <memory>
#include <vector>

namespace kelo {

// The shops as the view models reach them: the stamped calls and these. At
// most one shop carries the default flag (Flag1): an add or a full update of
// a shop that carries it takes it from the other shops in the same save.
class IShopFacade : public IStampedFacade<Shop> {
public:
    // Null when no row has the key.
    virtual platform::async::Task<std::shared_ptr<Shop>> GetByIdAsync(Guid id) = 0;
    // The table's parameterless command; no stamp, no upload. Yields the rows changed.
    virtual platform::async::Task<int> RunTableCommandAsync() = 0;
    // Two items: the maintenance entries, then the scheduled services that
    // refer to the shop.
    virtual platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id) = 0;
};

} // namespace kelo
