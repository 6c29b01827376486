#include "shared/data/stores/ScheduledServiceStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

ScheduledServiceStore::ScheduledServiceStore(UnitOfWork& unitOfWork)
    : StampedStore(unitOfWork, GetScheduledServiceCloudService()) {}

Task<ScheduledServiceStore::RecordList>
ScheduledServiceStore::GetFilteredAsync(const QueryFilter<ScheduledService>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<int> ScheduledServiceStore::CountOpenAsync(bool flag) { return Repository().CountByFlagAsync(flag); }

Task<ScheduledServiceStore::RecordPtr> ScheduledServiceStore::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<int> ScheduledServiceStore::RunTableCommandAsync() {
    return Repository().ExecuteTableCommandAsync();
}

Task<std::shared_ptr<RecordT08>> ScheduledServiceStore::GetRecordT08Async(Guid serviceId) {
    return Repository().GetRecordT08ByServiceIdAsync(serviceId);
}

Task<int> ScheduledServiceStore::AddRecordT08Async(std::shared_ptr<RecordT08> row) {
    if (!row) throw platform::core::ArgumentNullException("row");
    co_await Repository().AddRecordT08Async(std::move(row));
    co_return co_await Work().SaveAsync();
}

std::shared_ptr<ScheduledServiceModel> ScheduledServiceStore::ToModel(const ScheduledService& record,
                                                                      int changeKind) const {
    auto model = std::make_shared<ScheduledServiceModel>();
    model->SetId(record.Id);
    model->SetDetail5(record.Detail5);
    model->SetDescription(record.Description);
    model->SetDate1(record.Date1);
    model->SetStoredText1(record.Text1);
    model->SetNumber1(record.Number1);
    model->SetVehicleId(record.VehicleId);
    model->SetShopId(record.ShopId);
    model->SetFlag1(record.Flag1);
    model->SetChangeStamp(record.ChangeStamp);
    model->SetRecordFlag(record.RecordFlag);
    model->SetChangeKind(changeKind);
    return model;
}

} // namespace kelo
