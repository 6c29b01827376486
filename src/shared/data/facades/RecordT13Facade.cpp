#include "shared/data/facades/RecordT13Facade.h"

namespace kelo {

using platform::async::Task;

namespace {
using Store = RecordT13Store;
} // namespace

Task<std::shared_ptr<RecordT13>> RecordT13Facade::GetByIdAsync(Guid id) {
    return Run<Store>(&Store::GetByIdAsync, id);
}

Task<int> RecordT13Facade::RunTableCommandAsync() {
    return Run<Store>(&Store::RunTableCommandAsync);
}

} // namespace kelo
