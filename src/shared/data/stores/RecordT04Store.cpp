#include "shared/data/stores/RecordT04Store.h"

#include <optional>
#include <utility>

namespace kelo {

using platform::async::Task;

RecordT04Store::RecordT04Store(UnitOfWork& unitOfWork) : StampedStore(unitOfWork) {}

Task<std::shared_ptr<RecordT04>> RecordT04Store::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<std::vector<RecordCountItem>> RecordT04Store::GetDependentCountsAsync(Guid id) {
    return Repository().GetDependentCountsAsync(id);
}

Task<int> RecordT04Store::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

Task<> RecordT04Store::SendToCloudAsync(RecordPtr record, ChangeKind changeKind) {
    auto model = ToModel(*record, ModelCode(changeKind));
    model->SetDetail2(std::nullopt);
    co_await UploadModelAsync(std::move(model));
}

} // namespace kelo
