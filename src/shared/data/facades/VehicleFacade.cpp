#include "shared/data/facades/VehicleFacade.h"

#include "shared/data/facades/MediaModels.h"

#include <algorithm>

namespace kelo {

using platform::async::Task;

namespace {

using Store = VehicleStore;

// The vehicle's media page order: by place, then by media date.
IVehicleFacade::MediaModelList InPageOrder(const Store::MediaList& rows) {
    auto ordered = rows;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a->Number2 != b->Number2) return a->Number2 < b->Number2;
        return a->Date1 < b->Date1;
    });
    return MediaModels::Shown(ordered, true);
}

} // namespace

Task<int> VehicleFacade::RunKeyedCommandAsync(Guid key) {
    return Run<Store>([key](Store& store) { return store.RunKeyedCommandAsync(key); });
}

Task<int> VehicleFacade::RunTableCommandAsync() {
    return Run<Store>([](Store& store) { return store.RunTableCommandAsync(); });
}

Task<> VehicleFacade::SetPrimaryAsync(Guid id) {
    return Run<Store>([id](Store& store) { return store.SetPrimaryAsync(id); });
}

Task<int> VehicleFacade::SetLinkedKeyAsync(Guid id, Guid linkedKey) {
    return Run<Store>([=](Store& store) { return store.SetLinkedKeyAsync(id, linkedKey); });
}

Task<std::shared_ptr<Vehicle>> VehicleFacade::GetByIdAsync(Guid id) {
    return Run<Store>([id](Store& store) { return store.GetByIdAsync(id); });
}

Task<VehicleFacade::RecordList> VehicleFacade::GetFilteredAsync(const QueryFilter<Vehicle>& filter) {
    return Run<Store>([&filter](Store& store) { return store.GetFilteredAsync(filter); });
}

Task<std::vector<RecordCountItem>> VehicleFacade::GetDependentCountsAsync(Guid id) {
    return Run<Store>([id](Store& store) { return store.GetDependentCountsAsync(id); });
}

Task<int> VehicleFacade::AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    return Run<Store>([photo](Store& store) { return store.AddPhotoAsync(photo); });
}

Task<> VehicleFacade::UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    return Run<Store>([photo](Store& store) { return store.UpdatePhotoAsync(photo); });
}

Task<VehicleFacade::PhotoList> VehicleFacade::GetPhotosAsync(Guid vehicleId, bool flag) {
    return Run<Store>([=](Store& store) { return store.GetPhotosAsync(vehicleId, flag); });
}

Task<int> VehicleFacade::AddMediaRangeAsync(MediaModelList models, std::shared_ptr<VehicleModel> vehicle) {
    return Run<Store>([models, vehicle](Store& store) { return store.AddMediaRangeAsync(models, vehicle); });
}

Task<VehicleFacade::MediaModelList> VehicleFacade::GetMediaModelsAsync(const QueryFilter<RecordT16>& filter) {
    return Run<Store>([&filter](Store& store) { return Converted(store.GetMediaFilteredAsync(filter), &InPageOrder); });
}

Task<std::vector<int>> VehicleFacade::GetMediaYearsAsync(Guid vehicleId, int kind) {
    return Run<Store>([=](Store& store) { return store.GetMediaYearsAsync(vehicleId, kind); });
}

} // namespace kelo
