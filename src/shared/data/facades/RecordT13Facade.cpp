/*
 * Forwards the lookup by id and the table command to the operations of the same name on
 * RecordT13Store, adding no logic.
 */
#include "shared/data/facades/RecordT13Facade.h"

namespace kelo {

using platform::async::Task;

namespace {
} // namespace

Task<std::shared_ptr<RecordT13>> RecordT13Facade::GetByIdAsync(Guid id) {
    return Run<RecordT13Store>(&RecordT13Store::GetByIdAsync, id);
}

Task<int> RecordT13Facade::RunTableCommandAsync() {
    return Run<RecordT13Store>(&RecordT13Store::RunTableCommandAsync);
}

} // namespace kelo
