/*
 * Forwards the calls on vehicles, their photos and their media rows to VehicleStore, and orders
 * the media for the vehicle's page. Almost all methods hand a store operation and its arguments to
 * Run and return the task as it is. GetMediaModelsAsync is the exception: its rows pass through
 * InPageOrder, which sorts them and builds the models.
 */
#include "shared/data/facades/VehicleFacade.h"

#include "shared/data/facades/MediaModels.h"

#include <algorithm>

namespace kelo {

using platform::async::Task;

namespace {


// The vehicle's media page order: by place, then by media date. A row whose
// file is gone stays in the list, the one place its owner can delete it.
IVehicleFacade::MediaModelList InPageOrder(const VehicleStore::MediaList& rows) {
    // The sort needs a list it may change, and the rows are const; the copy shares the same
    // records.
    auto ordered = rows;
    // Rows (2, 1 May), (1, 9 May) and (1, 3 May) become (1, 3 May), (1, 9 May), (2, 1 May). Rows
    // equal in both values keep the store's order. Both comparisons must stay strict, as the sort
    // requires that no row comes before itself.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a->Number2 != b->Number2) return a->Number2 < b->Number2;
        return a->Date1 < b->Date1;
    });
    // Runs last, so the models are built from rows already in page order.
    return MediaModels::Listed(ordered);
}

} // namespace

Task<int> VehicleFacade::RunKeyedCommandAsync(Guid key) {
    return Run<VehicleStore>(&VehicleStore::RunKeyedCommandAsync, key);
}

Task<int> VehicleFacade::RunTableCommandAsync() {
    return Run<VehicleStore>(&VehicleStore::RunTableCommandAsync);
}

Task<> VehicleFacade::SetPrimaryAsync(Guid id) {
    return Run<VehicleStore>(&VehicleStore::SetPrimaryAsync, id);
}

Task<int> VehicleFacade::SetLinkedKeyAsync(Guid id, Guid linkedKey) {
    return Run<VehicleStore>(&VehicleStore::SetLinkedKeyAsync, id, linkedKey);
}

Task<std::shared_ptr<Vehicle>> VehicleFacade::GetByIdAsync(Guid id) {
    return Run<VehicleStore>(&VehicleStore::GetByIdAsync, id);
}

Task<VehicleFacade::RecordList> VehicleFacade::GetFilteredAsync(const QueryFilter<Vehicle>& filter) {
    return Run<VehicleStore>(&VehicleStore::GetFilteredAsync, filter);
}

Task<std::vector<RecordCountItem>> VehicleFacade::GetDependentCountsAsync(Guid id) {
    return Run<VehicleStore>(&VehicleStore::GetDependentCountsAsync, id);
}

Task<int> VehicleFacade::AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    return Run<VehicleStore>(&VehicleStore::AddPhotoAsync, photo);
}

Task<> VehicleFacade::UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    return Run<VehicleStore>(&VehicleStore::UpdatePhotoAsync, photo);
}

// Takes the photo's id; the inherited DeleteByIdAsync is the separate call for the vehicle itself.
Task<int> VehicleFacade::DeleteVehiclePhotoAsync(Guid id) {
    return Run<VehicleStore>(&VehicleStore::DeleteVehiclePhotoAsync, id);
}

Task<VehicleFacade::PhotoList> VehicleFacade::GetPhotosAsync(Guid vehicleId, bool flag) {
    return Run<VehicleStore>(&VehicleStore::GetPhotosAsync, vehicleId, flag);
}

Task<int> VehicleFacade::AddMediaRangeAsync(MediaModelList models, std::shared_ptr<VehicleModel> vehicle) {
    return Run<VehicleStore>(&VehicleStore::AddMediaRangeAsync, models, vehicle);
}

Task<VehicleFacade::MediaModelList> VehicleFacade::GetMediaModelsAsync(const QueryFilter<RecordT16>& filter) {
    // The lambda refers to the caller's filter without copying it, so the filter must outlive the
    // query.
    return Run<VehicleStore>([&filter](VehicleStore& store) {
        return Converted(store.GetMediaFilteredAsync(filter), &InPageOrder);
    });
}

// Narrows by vehicle as well as kind, whereas the call of this name in RecordT16Facade takes the
// kind alone.
Task<std::vector<int>> VehicleFacade::GetMediaYearsAsync(Guid vehicleId, int kind) {
    return Run<VehicleStore>(&VehicleStore::GetMediaYearsAsync, vehicleId, kind);
}

} // namespace kelo
