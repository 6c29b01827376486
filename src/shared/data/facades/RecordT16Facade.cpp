/*
 * Runs the media operations on a RecordT16Store through Run and turns the rows that the list and
 * single-row queries return into models. Writes, the keyed command and the media years are
 * forwarded unchanged. The model queries pass a lambda instead, in which Converted pairs the
 * store's task with one of the converters below. The choice of converter decides how the rows are
 * built into models and, for the filtered query, their order.
 */
#include "shared/data/facades/RecordT16Facade.h"

#include "shared/data/facades/MediaModels.h"
#include "shared/data/stores/RecordT16Store.h"

#include <algorithm>
#include <utility>

namespace kelo {

using platform::async::Task;
using ModelList = IRecordT16Facade::ModelList;
using ModelPtr = IRecordT16Facade::ModelPtr;

namespace {


// Builds one model per row in the store's order. Each row is dereferenced unchecked, so the list
// must hold no null pointers.
ModelList ByVehicles(const RecordT16Store::RecordList& rows) {
    ModelList models;
    for (const auto& row : rows) models.push_back(MediaModels::WithKindFlag(*row));
    return models;
}

// Same walk as ByVehicles, but through FromRow, so the two queries can differ in what their models
// carry.
ModelList Flagged(const RecordT16Store::RecordList& rows) {
    ModelList models;
    for (const auto& row : rows) models.push_back(MediaModels::FromRow(*row));
    return models;
}

// Oldest media date first; rows of one date keep the store's order.
ModelList Filtered(const RecordT16Store::RecordList& rows) {
    // The rows arrive const, so a copy of the list is sorted; the records themselves are shared,
    // not duplicated.
    auto ordered = rows;
    // Rows A (3 May), B (1 May) and C (3 May) come out as B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a->Date1 < b->Date1; });
    return MediaModels::Shown(ordered, true);
}

// Does no sorting: the rows go to Shown in the order the store gave them, and with false where
// Filtered passes true.
ModelList OfKind(const RecordT16Store::RecordList& rows) { return MediaModels::Shown(rows, false); }

} // namespace

Task<int> RecordT16Facade::AddAsync(ModelPtr model, std::shared_ptr<VehicleModel> vehicle) {
    return Run<RecordT16Store>(&RecordT16Store::AddAsync, model, vehicle);
}

Task<int> RecordT16Facade::AddRangeAsync(ModelList models, std::shared_ptr<VehicleModel> vehicle) {
    return Run<RecordT16Store>(&RecordT16Store::AddRangeAsync, models, vehicle);
}

Task<int> RecordT16Facade::UpdateAsync(ModelPtr model, bool useAlternateUpload) {
    return Run<RecordT16Store>(&RecordT16Store::UpdateAsync, model, useAlternateUpload);
}

Task<int> RecordT16Facade::UpdatePositionsAsync(ModelList models) {
    return Run<RecordT16Store>(&RecordT16Store::UpdatePositionsAsync, models);
}

Task<int> RecordT16Facade::DeleteByIdAsync(Guid id) {
    return Run<RecordT16Store>(&RecordT16Store::DeleteByIdAsync, id);
}

Task<int> RecordT16Facade::RunKeyedCommandAsync(Guid key) {
    return Run<RecordT16Store>(&RecordT16Store::RunKeyedCommandAsync, key);
}

Task<std::vector<int>> RecordT16Facade::GetMediaYearsAsync(int kind) {
    return Run<RecordT16Store>(&RecordT16Store::GetMediaYearsAsync, kind);
}

Task<ModelList> RecordT16Facade::GetByVehiclesAsync(std::vector<Guid> vehicleIds) {
    // The ids are copied into the lambda, so it does not depend on the parameter's lifetime.
    return Run<RecordT16Store>(
        [vehicleIds](RecordT16Store& store) { return Converted(store.GetByVehiclesAsync(vehicleIds), &ByVehicles); });
}

Task<ModelList> RecordT16Facade::GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter) {
    // The filter is captured by reference, so it must still exist when the lambda runs and for as
    // long as the store reads it.
    return Run<RecordT16Store>([&filter](RecordT16Store& store) {
        return Converted(store.GetMediaFilteredAsync(filter), &Filtered);
    });
}

Task<ModelList> RecordT16Facade::GetMediaByKindAsync(int kind) {
    return Run<RecordT16Store>([kind](RecordT16Store& store) {
        return Converted(store.GetMediaByKindAsync(kind), &OfKind);
    });
}

Task<ModelList> RecordT16Facade::GetFlaggedByVehicleAsync(Guid vehicleId) {
    return Run<RecordT16Store>(
        [vehicleId](RecordT16Store& store) { return Converted(store.GetFlaggedByVehicleAsync(vehicleId), &Flagged); });
}

Task<ModelPtr> RecordT16Facade::GetFirstByTextAsync(std::string text) {
    // The text is moved into the lambda, which then owns it; the parameter must not be used after
    // this.
    return Run<RecordT16Store>([text = std::move(text)](RecordT16Store& store) {
        return Converted(store.GetFirstByTextAsync(text), &MediaModels::ShownOne);
    });
}

Task<ModelPtr> RecordT16Facade::GetFirstFlaggedAsync() {
    return Run<RecordT16Store>([](RecordT16Store& store) {
        return Converted(store.GetFirstFlaggedAsync(), &MediaModels::ShownOne);
    });
}

} // namespace kelo
