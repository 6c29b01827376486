#include "shared/data/stores/RecordT11Store.h"

namespace kelo {

using platform::async::Task;

RecordT11Store::RecordT11Store(UnitOfWork& unitOfWork) : StampedStore(unitOfWork, GetRecordT11CloudService()) {}

Task<RecordT11Store::RecordList> RecordT11Store::GetFilteredAsync(const QueryFilter<RecordT11>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<RecordT11Store::RecordList> RecordT11Store::GetByVehicleAsync(Guid vehicleId, bool flag) {
    return Repository().GetByVehicleAsync(vehicleId, flag);
}

Task<RecordT11Store::RecordList> RecordT11Store::GetOnePerYearAsync(Guid vehicleId, bool flag) {
    return Repository().GetYearEntriesByVehicleAsync(vehicleId, flag);
}

Task<RecordT11Store::RecordList> RecordT11Store::GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag) {
    return Repository().GetByVehicleAndDateAsync(vehicleId, date, flag);
}

Task<RecordT11Store::RecordList> RecordT11Store::GetByVehicleAndYearAsync(int year, Guid vehicleId, bool flag) {
    return Repository().GetByVehicleAndYearAsync(year, vehicleId, flag);
}

Task<int> RecordT11Store::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

std::shared_ptr<RecordT11Model> RecordT11Store::ToModel(const RecordT11& record, int changeKind) const {
    auto model = std::make_shared<RecordT11Model>();
    model->SetId(record.Id);
    model->SetAmount1(record.Amount1);
    model->SetDescription(record.Description);
    model->SetAmount2(record.Amount2);
    model->SetAmount3(record.Amount3);
    model->SetFlag1(record.Flag1);
    model->SetDate(record.Date);
    model->SetVehicleId(record.VehicleId);
    model->SetChangeStamp(record.ChangeStamp);
    model->SetRecordFlag(record.RecordFlag);
    model->SetChangeKind(changeKind);
    return model;
}

} // namespace kelo
