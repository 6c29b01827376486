#include "shared/data/facades/VehicleFacade.h"

#include "shared/data/facades/MediaModels.h"

#include <algorithm>

namespace kelo {

using platform::async::Task;

namespace {

using Store = VehicleStore;

// The vehicle's media page order: by place, then by media date. A row whose
// file is gone stays in the list, the one place its owner can delete it.
IVehicleFacade::MediaModelList InPageOrder(const Store::MediaList& rows) {
    auto ordered = rows;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a->Number2 != b->Number2) return a->Number2 < b->Number2;
        return a->Date1 < b->Date1;
    });
    return MediaModels::Listed(ordered);
}

} // namespace

Task<int> VehicleFacade::RunKeyedCommandAsync(Guid key) {
    return Run<Store>(&Store::RunKeyedCommandAsync, key);
}

Task<int> VehicleFacade::RunTableCommandAsync() {
    return Run<Store>(&Store::RunTableCommandAsync);
}

Task<> VehicleFacade::SetPrimaryAsync(Guid id) {
    return Run<Store>(&Store::SetPrimaryAsync, id);
}

Task<int> VehicleFacade::SetLinkedKeyAsync(Guid id, Guid linkedKey) {
    return Run<Store>(&Store::SetLinkedKeyAsync, id, linkedKey);
}

Task<std::shared_ptr<Vehicle>> VehicleFacade::GetByIdAsync(Guid id) {
    return Run<Store>(&Store::GetByIdAsync, id);
}

Task<VehicleFacade::RecordList> VehicleFacade::GetFilteredAsync(const QueryFilter<Vehicle>& filter) {
    return Run<Store>(&Store::GetFilteredAsync, filter);
}

Task<std::vector<RecordCountItem>> VehicleFacade::GetDependentCountsAsync(Guid id) {
    return Run<Store>(&Store::GetDependentCountsAsync, id);
}

Task<int> VehicleFacade::AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    return Run<Store>(&Store::AddPhotoAsync, photo);
}

Task<> VehicleFacade::UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    return Run<Store>(&Store::UpdatePhotoAsync, photo);
}

Task<int> VehicleFacade::DeleteVehiclePhotoAsync(Guid id) {
    return Run<Store>(&Store::DeleteVehiclePhotoAsync, id);
}

Task<VehicleFacade::PhotoList> VehicleFacade::GetPhotosAsync(Guid vehicleId, bool flag) {
    return Run<Store>(&Store::GetPhotosAsync, vehicleId, flag);
}

Task<int> VehicleFacade::AddMediaRangeAsync(MediaModelList models, std::shared_ptr<VehicleModel> vehicle) {
    return Run<Store>(&Store::AddMediaRangeAsync, models, vehicle);
}

Task<VehicleFacade::MediaModelList> VehicleFacade::GetMediaModelsAsync(const QueryFilter<RecordT16>& filter) {
    return Run<Store>([&filter](Store& store) { return Converted(store.GetMediaFilteredAsync(filter), &InPageOrder); });
}

Task<std::vector<int>> VehicleFacade::GetMediaYearsAsync(Guid vehicleId, int kind) {
    return Run<Store>(&Store::GetMediaYearsAsync, vehicleId, kind);
}

} // namespace kelo
