#include "shared/data/facades/ShopFacade.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = ShopStore;
} // namespace

Task<std::shared_ptr<Shop>> ShopFacade::GetByIdAsync(Guid id) {
    return Run<Store>(&Store::GetByIdAsync, id);
}

Task<int> ShopFacade::RunTableCommandAsync() {
    return Run<Store>(&Store::RunTableCommandAsync);
}

Task<std::vector<RecordCountItem>> ShopFacade::GetDependentCountsAsync(Guid id) {
    return Run<Store>(&Store::GetDependentCountsAsync, id);
}

} // namespace kelo
