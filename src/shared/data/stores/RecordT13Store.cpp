#include "shared/data/stores/RecordT13Store.h"

namespace kelo {

using platform::async::Task;

RecordT13Store::RecordT13Store(UnitOfWork& unitOfWork) : StampedStore(unitOfWork) {}

Task<RecordT13Store::RecordPtr> RecordT13Store::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<int> RecordT13Store::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

} // namespace kelo
