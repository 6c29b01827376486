#include "shared/data/facades/RecordT16Facade.h"

#include "platform/core/DependencyService.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/facades/VehicleMediaFiles.h"
#include "shared/data/stores/RecordT16Store.h"

#include <algorithm>
#include <utility>

namespace kelo {

using platform::async::Task;
using ModelList = IRecordT16Facade::ModelList;
using ModelPtr = IRecordT16Facade::ModelPtr;

namespace {

using Store = RecordT16Store;

// The media kind of the rows that name a second file (Text2).
constexpr int TwoFileKind = 3;

// Every column of the row, the third flag included: a model written back
// through UpdateAsync is stored whole.
ModelPtr ToModel(const RecordT16& row) {
    auto model = RecordT16Repository::ToModel(row, ChangeKind::Added);
    model->SetFlag3(row.Flag3);
    return model;
}

ModelPtr WithKindFlag(ModelPtr model) {
    model->SetExtraFlag1(model->Number1() == TwoFileKind);
    return model;
}

// The file path and the date text of a row whose first file is on the device.
ModelPtr WithFile(ModelPtr model, const std::filesystem::path& file, IDateDisplayService& dates) {
    model->SetExtraText1(file.string());
    model->SetSummaryText(dates.GetDateText(model->Date1(), IDateDisplayService::MediaDate));
    return model;
}

std::shared_ptr<IDateDisplayService> DateDisplay() {
    return platform::core::DependencyService::Get<IDateDisplayService>();
}

ModelList ByVehicles(const Store::RecordList& rows) {
    ModelList models;
    for (const auto& row : rows) models.push_back(WithKindFlag(ToModel(*row)));
    return models;
}

ModelList Flagged(const Store::RecordList& rows) {
    ModelList models;
    for (const auto& row : rows) models.push_back(ToModel(*row));
    return models;
}

// The rows whose first file is on the device, in the given order.
ModelList WithFiles(const Store::RecordList& rows, bool kindFlag) {
    auto dates = DateDisplay();
    const VehicleMediaFiles media;
    ModelList models;
    for (const auto& row : rows) {
        const auto file = media.ExistingFirstFile(*row);
        if (!file) continue;
        auto model = ToModel(*row);
        if (kindFlag) model = WithKindFlag(std::move(model));
        models.push_back(WithFile(std::move(model), *file, *dates));
    }
    return models;
}

ModelList Filtered(const Store::RecordList& rows) {
    auto ordered = rows;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a->Date1 < b->Date1; });
    return WithFiles(ordered, true);
}

ModelList OfKind(const Store::RecordList& rows) { return WithFiles(rows, false); }

ModelPtr FirstWithFile(const Store::RecordPtr& row) {
    if (!row) return nullptr;
    auto dates = DateDisplay();
    const auto file = VehicleMediaFiles().ExistingFirstFile(*row);
    if (!file) return nullptr;
    return WithFile(ToModel(*row), *file, *dates);
}

} // namespace

Task<int> RecordT16Facade::AddAsync(ModelPtr model, std::shared_ptr<VehicleModel> vehicle) {
    return Run<Store>([model, vehicle](Store& store) { return store.AddAsync(model, vehicle); });
}

Task<int> RecordT16Facade::AddRangeAsync(ModelList models, std::shared_ptr<VehicleModel> vehicle) {
    return Run<Store>([models, vehicle](Store& store) { return store.AddRangeAsync(models, vehicle); });
}

Task<int> RecordT16Facade::UpdateAsync(ModelPtr model, bool useAlternateUpload) {
    return Run<Store>([=](Store& store) { return store.UpdateAsync(model, useAlternateUpload); });
}

Task<int> RecordT16Facade::UpdatePositionsAsync(ModelList models) {
    return Run<Store>([models](Store& store) { return store.UpdatePositionsAsync(models); });
}

Task<int> RecordT16Facade::DeleteByIdAsync(Guid id) {
    return Run<Store>([id](Store& store) { return store.DeleteByIdAsync(id); });
}

Task<int> RecordT16Facade::RunKeyedCommandAsync(Guid key) {
    return Run<Store>([key](Store& store) { return store.RunKeyedCommandAsync(key); });
}

Task<std::vector<int>> RecordT16Facade::GetMediaYearsAsync(int kind) {
    return Run<Store>([kind](Store& store) { return store.GetMediaYearsAsync(kind); });
}

Task<ModelList> RecordT16Facade::GetByVehiclesAsync(std::vector<Guid> vehicleIds) {
    return Run<Store>(
        [vehicleIds](Store& store) { return Converted(store.GetByVehiclesAsync(vehicleIds), &ByVehicles); });
}

Task<ModelList> RecordT16Facade::GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter) {
    return Run<Store>([&filter](Store& store) { return Converted(store.GetMediaFilteredAsync(filter), &Filtered); });
}

Task<ModelList> RecordT16Facade::GetMediaByKindAsync(int kind) {
    return Run<Store>([kind](Store& store) { return Converted(store.GetMediaByKindAsync(kind), &OfKind); });
}

Task<ModelList> RecordT16Facade::GetFlaggedByVehicleAsync(Guid vehicleId) {
    return Run<Store>(
        [vehicleId](Store& store) { return Converted(store.GetFlaggedByVehicleAsync(vehicleId), &Flagged); });
}

Task<ModelPtr> RecordT16Facade::GetFirstFlaggedAsync() {
    return Run<Store>([](Store& store) { return Converted(store.GetFirstFlaggedAsync(), &FirstWithFile); });
}

} // namespace kelo
