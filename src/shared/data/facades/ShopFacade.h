#pragma once

#include "shared/data/facades/IShopFacade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/ShopStore.h"

namespace kelo {

// The data facade of the shops, over ShopStore.
class ShopFacade : public StampedFacade<ShopStore, IShopFacade> {
public:
    platform::async::Task<std::shared_ptr<Shop>> GetByIdAsync(Guid id) override;
    platform::async::Task<int> RunTableCommandAsync() override;
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id) override;
};

} // namespace kelo
