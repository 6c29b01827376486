/*
 * Forwards the three calls that RecordT04Facade defines itself to RecordT04Store through Run and
 * returns the store's task unchanged. The remaining calls of its interface come from
 * StampedFacade.
 */
#include "shared/data/facades/RecordT04Facade.h"

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

Task<std::shared_ptr<RecordT04>> RecordT04Facade::GetByIdAsync(Guid id) {
    return Run<RecordT04Store>(&RecordT04Store::GetByIdAsync, id);
}

Task<int> RecordT04Facade::RunTableCommandAsync() {
    return Run<RecordT04Store>(&RecordT04Store::RunTableCommandAsync);
}

Task<std::vector<RecordCountItem>> RecordT04Facade::GetDependentCountsAsync(Guid id) {
    return Run<RecordT04Store>(&RecordT04Store::GetDependentCountsAsync, id);
}

} // namespace kelo
