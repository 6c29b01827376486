#include "shared/data/stores/RecordT04Store.h"

namespace kelo {

using platform::async::Task;

RecordT04Store::RecordT04Store(UnitOfWork& unitOfWork) : StampedStore(unitOfWork, GetRecordT04CloudService()) {}

Task<std::shared_ptr<RecordT04>> RecordT04Store::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<std::vector<RecordCountItem>> RecordT04Store::GetDependentCountsAsync(Guid id) {
    return Repository().GetDependentCountsAsync(id);
}

Task<int> RecordT04Store::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

std::shared_ptr<RecordT04Model> RecordT04Store::ToModel(const RecordT04& record, int changeKind) const {
    auto model = std::make_shared<RecordT04Model>();
    model->SetId(record.Id);
    model->SetName(record.Name);
    model->SetDetail8(record.Detail8);
    model->SetDetail1(record.Detail1);
    model->SetDetail4(record.Detail4);
    model->SetDetail3(record.Detail3);
    model->SetChangeStamp(record.ChangeStamp);
    model->SetRecordFlag(record.RecordFlag);
    model->SetChangeKind(changeKind);
    return model;
}

} // namespace kelo
