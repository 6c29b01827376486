#include "shared/data/facades/ShopFacade.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = ShopStore;
} // namespace

Task<std::shared_ptr<Shop>> ShopFacade::GetByIdAsync(Guid id) {
    return Run<Store>([id](Store& store) { return store.GetByIdAsync(id); });
}

Task<int> ShopFacade::RunTableCommandAsync() {
    return Run<Store>([](Store& store) { return store.RunTableCommandAsync(); });
}

Task<std::vector<RecordCountItem>> ShopFacade::GetDependentCountsAsync(Guid id) {
    return Run<Store>([id](Store& store) { return store.GetDependentCountsAsync(id); });
}

} // namespace kelo
