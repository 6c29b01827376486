#include "shared/data/stores/RecordT16Store.h"

#include "platform/async/FireAndForget.h"
#include "platform/core/Errors.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/models/RowModels.h"

#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::ArgumentNullException;

RecordT16Store::RecordT16Store(UnitOfWork& unitOfWork)
    : SyncedStore(unitOfWork), vehicleCloud_(GetCloudService<Vehicle>()) {}

RecordT16Store::RecordPtr RecordT16Store::NewRecord(const RecordT16Model& model, DateTime changeDate) {
    auto record = std::make_shared<RecordT16>();
    record->Name = model.Name();
    record->Description = model.Description();
    record->Detail6 = model.Detail6();
    record->Detail7 = model.Detail7();
    record->Number1 = model.Number1();
    record->Text1 = model.Text1();
    record->Text2 = model.Text2();
    record->VehicleId = model.VehicleId();
    record->Flag1 = model.Flag1();
    record->Flag2 = model.Flag2();
    record->ChangeStamp = changeDate;
    record->Date1 = model.Date1();
    // A new row takes its place from the model, so that it can be added after the others.
    record->Number2 = model.Number2();
    return record;
}

Task<int> RecordT16Store::AddAsync(ModelPtr model, std::shared_ptr<VehicleModel> vehicle) {
    if (!model) throw ArgumentNullException("model");
    if (!vehicle) throw ArgumentNullException("vehicle");
    auto record = NewRecord(*model, CurrentChangeDate());
    co_await Repository().AddAsync(record);
    const int count = co_await Work().SaveAsync();
    if (count > 0) {
        RecordList added{record};
        co_await UploadToCloudAsync(added, vehicle, ChangeKind::Added);
    }
    co_return count;
}

Task<int> RecordT16Store::AddRangeAsync(ModelList models, std::shared_ptr<VehicleModel> vehicle) {
    if (!vehicle) throw ArgumentNullException("vehicle");
    const DateTime changeDate = CurrentChangeDate();
    RecordList records;
    records.reserve(models.size());
    for (const auto& model : models) {
        if (!model) throw ArgumentNullException("models");
        records.push_back(NewRecord(*model, changeDate));
    }
    co_await Repository().AddRangeAsync(records);
    const int count = co_await Work().SaveAsync();
    if (count > 0) co_await UploadToCloudAsync(records, vehicle, ChangeKind::Added);
    co_return count;
}

Task<int> RecordT16Store::UpdateAsync(ModelPtr model, bool useAlternateUpload) {
    if (!model) throw ArgumentNullException("model");
    auto record = NewRecord(*model, CurrentChangeDate());
    record->Id = model->Id();
    record->Flag3 = model->Flag3();
    // Every column is written, so the row keeps its place only when the
    // model's place goes with it.
    record->Number2 = model->Number2();
    co_await Repository().UpdateAsync(record);
    const int count = co_await Work().SaveAsync();
    if (count > 0) {
        const std::optional<std::string> vehicleKeyText = model->Extra1();
        co_await UploadOneToCloudAsync(record, vehicleKeyText, ChangeKind::Updated, useAlternateUpload);
    }
    co_return count;
}

Task<int> RecordT16Store::UpdatePositionsAsync(ModelList models) {
    co_await Repository().UpdateOrderAsync(std::move(models));
    co_return 1;
}

Task<int> RecordT16Store::RunKeyedCommandAsync(Guid key) {
    return Repository().ExecuteKeyCommandAsync(key);
}

Task<RecordT16Store::RecordList> RecordT16Store::GetByVehiclesAsync(std::vector<Guid> vehicleIds) {
    return Repository().GetByVehiclesAsync(std::move(vehicleIds));
}

Task<RecordT16Store::RecordList> RecordT16Store::GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<RecordT16Store::RecordList> RecordT16Store::GetMediaByKindAsync(int kind) {
    return Repository().GetByKindAsync(kind);
}

Task<RecordT16Store::RecordList> RecordT16Store::GetFlaggedByVehicleAsync(Guid vehicleId) {
    return Repository().GetFlaggedByVehicleAsync(vehicleId);
}

Task<RecordT16Store::RecordPtr> RecordT16Store::GetFirstByTextAsync(std::string text) {
    return Repository().GetFirstByTextAsync(std::move(text));
}

Task<RecordT16Store::RecordPtr> RecordT16Store::GetFirstFlaggedAsync() {
    return Repository().GetFirstFlaggedAsync();
}

Task<std::vector<int>> RecordT16Store::GetMediaYearsAsync(int kind) {
    return Repository().GetYearsByKindAsync(kind);
}

Task<> RecordT16Store::UploadToCloudAsync(RecordList records, std::shared_ptr<VehicleModel> vehicle,
                                          ChangeKind changeKind) {
    if (records.empty()) co_return;
    for (const auto& record : records)
        if (!record) throw ArgumentNullException("records");
    if (!vehicle) throw ArgumentNullException("vehicle");
    const bool on = co_await IsCloudSyncOnAsync();
    if (!on) co_return;
    ModelList models;
    models.reserve(records.size());
    // The models carry what the rows hold, their place included, since the
    // cloud keeps it too.
    for (const auto& record : records) models.push_back(ToModel(*record, ModelCode(changeKind)));
    auto step = RunCloudStepAsync(Describe("upload of the media rows", "Vehicle", vehicle->Id()),
                                  [this, models, vehicle] { return SendForVehicleAsync(models, vehicle); });
    co_await step;
}

Task<> RecordT16Store::SendForVehicleAsync(ModelList models, std::shared_ptr<VehicleModel> vehicle) {
    // The cloud's vehicle record is made from the stored row, never from the
    // page's model, which may hold little more than the key: a record without
    // name or stamp would stop the vehicles' synchronisation on every device.
    auto row = co_await Work().Repository<Vehicle>().GetVehicleByIdAsync(vehicle->Id());
    if (!row)
        throw platform::core::InvalidOperationException("No stored vehicle has the key " + vehicle->Id().ToString());
    auto stored = ToModel(*row, ModelCode(ChangeKind::Added));
    const bool vehicleInCloud = co_await Require(vehicleCloud_, "Vehicle").EnsureRecordAsync(stored);
    if (!vehicleInCloud) co_return;
    // The upload outlives this call; a failure of it is logged where it
    // happens, and the next full synchronisation uploads what is missing.
    auto upload = Require(Cloud(), KindName()).BeginBackgroundTask(std::move(models));
    platform::async::FireAndForget(std::move(upload), "background upload of media rows");
}

Task<> RecordT16Store::UploadOneToCloudAsync(RecordPtr record, std::optional<std::string> vehicleKeyText,
                                             ChangeKind changeKind, bool useAlternateUpload) {
    if (!record) throw ArgumentNullException("record");
    const bool on = co_await IsCloudSyncOnAsync();
    if (!on) co_return;
    auto model = ToModel(*record, ModelCode(changeKind));
    model->SetExtra1(std::move(vehicleKeyText));
    auto step = RunCloudStepAsync(Describe("upload", KindName(), record->Id),
                                  [cloud = Cloud(), model, useAlternateUpload] {
                                      auto& service = Require(cloud, KindName());
                                      return useAlternateUpload ? service.UpdateRecordPartAsync(model)
                                                                : service.UploadAsync(model);
                                  });
    co_await step;
}

} // namespace kelo
