#include "shared/data/facades/RecordT04Facade.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = RecordT04Store;
} // namespace

Task<std::shared_ptr<RecordT04>> RecordT04Facade::GetByIdAsync(Guid id) {
    return Run<Store>(&Store::GetByIdAsync, id);
}

Task<int> RecordT04Facade::RunTableCommandAsync() {
    return Run<Store>(&Store::RunTableCommandAsync);
}

Task<std::vector<RecordCountItem>> RecordT04Facade::GetDependentCountsAsync(Guid id) {
    return Run<Store>(&Store::GetDependentCountsAsync, id);
}

} // namespace kelo
