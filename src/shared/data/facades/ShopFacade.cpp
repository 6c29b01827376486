/*
 * Forwards the shop lookup, the table command and the dependent counts to ShopStore; the common
 * calls on shops come from the StampedFacade base.
 */
#include "shared/data/facades/ShopFacade.h"

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

Task<std::shared_ptr<Shop>> ShopFacade::GetByIdAsync(Guid id) {
    return Run<ShopStore>(&ShopStore::GetByIdAsync, id);
}

Task<int> ShopFacade::RunTableCommandAsync() {
    return Run<ShopStore>(&ShopStore::RunTableCommandAsync);
}

Task<std::vector<RecordCountItem>> ShopFacade::GetDependentCountsAsync(Guid id) {
    return Run<ShopStore>(&ShopStore::GetDependentCountsAsync, id);
}

} // namespace kelo
