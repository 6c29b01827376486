#include "shared/data/stores/VehicleStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

VehicleStore::VehicleStore(UnitOfWork& unitOfWork)
    : StampedStore(unitOfWork), media_(unitOfWork) {}

Task<VehicleStore::RecordPtr> VehicleStore::GetByIdAsync(Guid id) {
    return Repository().GetVehicleByIdAsync(id);
}

Task<VehicleStore::RecordList> VehicleStore::GetFilteredAsync(const QueryFilter<Vehicle>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<std::vector<RecordCountItem>> VehicleStore::GetDependentCountsAsync(Guid id) {
    return Repository().GetDependentCountsAsync(id);
}

Task<int> VehicleStore::RunKeyedCommandAsync(Guid key) { return Repository().ExecuteKeyCommandAsync(key); }

Task<int> VehicleStore::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

Task<> VehicleStore::SetPrimaryAsync(Guid id) { return Repository().SetDefaultAsync(id); }

Task<int> VehicleStore::SetLinkedKeyAsync(Guid id, Guid linkedKey) {
    co_await Repository().SetReferenceKeyAsync(id, linkedKey);
    const int count = co_await Work().SaveAsync();
    if (count > 0) {
        // The vehicle as the save left it, with the stamp the repository gave it.
        auto vehicle = co_await Repository().GetVehicleByIdAsync(id);
        co_await UploadToCloudAsync(std::move(vehicle), ChangeKind::Updated);
    }
    co_return count;
}

Task<int> VehicleStore::AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    co_await Repository().AddPhotoAsync(std::move(photo));
    co_return co_await Work().SaveAsync();
}

Task<> VehicleStore::UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    co_await Repository().UpdatePhotoAsync(std::move(photo));
    co_await Work().SaveAsync();
}

Task<int> VehicleStore::DeleteVehiclePhotoAsync(Guid id) { return Repository().DeletePhotoByIdAsync(id); }

Task<VehicleStore::PhotoList> VehicleStore::GetPhotosAsync(Guid vehicleId, bool flag) {
    return Repository().GetPhotosAsync(vehicleId, flag);
}

Task<int> VehicleStore::AddMediaRangeAsync(RecordT16Store::ModelList models, std::shared_ptr<VehicleModel> vehicle) {
    return media_.AddRangeAsync(std::move(models), std::move(vehicle));
}

Task<VehicleStore::MediaList> VehicleStore::GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter) {
    return Repository().GetRecordT16FilteredAsync(filter);
}

Task<std::vector<int>> VehicleStore::GetMediaYearsAsync(Guid vehicleId, int kind) {
    return Repository().GetRecordT16YearsAsync(vehicleId, kind);
}

Task<> VehicleStore::MarkModifiedAsync(RecordPtr record) {
    return Repository().UpdateVehicleAsync(std::move(record));
}

} // namespace kelo
