#include "shared/data/stores/RecordT13Store.h"

namespace kelo {

using platform::async::Task;

RecordT13Store::RecordT13Store(UnitOfWork& unitOfWork) : StampedStore(unitOfWork, GetRecordT13CloudService()) {}

Task<RecordT13Store::RecordPtr> RecordT13Store::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<int> RecordT13Store::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

std::shared_ptr<RecordT13Model> RecordT13Store::ToModel(const RecordT13& record, int changeKind) const {
    auto model = std::make_shared<RecordT13Model>();
    model->SetId(record.Id);
    model->SetDate1(record.Date1);
    model->SetDate2(record.Date2);
    model->SetRecordT04Id(record.RecordT04Id);
    model->SetVehicleId(record.VehicleId);
    model->SetChangeStamp(record.ChangeStamp);
    model->SetRecordFlag(record.RecordFlag);
    model->SetChangeKind(changeKind);
    return model;
}

} // namespace kelo
