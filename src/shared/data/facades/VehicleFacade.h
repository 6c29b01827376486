/*
 * Adds the vehicle, photo and media calls to the common ones of StampedFacade, all served by
 * VehicleStore. Vehicles and photos travel as records, media rows as models.
 */
#pragma once

#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/VehicleStore.h"

namespace kelo {

// The data facade of the vehicles, their photos and media rows, over VehicleStore.
class VehicleFacade : public StampedFacade<VehicleStore, IVehicleFacade> {
public:
    platform::async::Task<int> RunKeyedCommandAsync(Guid key) override;
    platform::async::Task<int> RunTableCommandAsync() override;
    // Gives no row count, so a caller can only wait for it to end or fail.
    platform::async::Task<> SetPrimaryAsync(Guid id) override;
    platform::async::Task<int> SetLinkedKeyAsync(Guid id, Guid linkedKey) override;
    platform::async::Task<std::shared_ptr<Vehicle>> GetByIdAsync(Guid id) override;
    // Returns vehicle records in the interface's list type, with no conversion.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Vehicle>& filter) override;
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id) override;
    platform::async::Task<int> AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo) override;
    platform::async::Task<> UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo) override;
    platform::async::Task<int> DeleteVehiclePhotoAsync(Guid id) override;
    platform::async::Task<PhotoList> GetPhotosAsync(Guid vehicleId, bool flag) override;
    platform::async::Task<int> AddMediaRangeAsync(MediaModelList models, std::shared_ptr<VehicleModel> vehicle) override;
    // Returns models sorted by Number2 and then Date1, whatever order the store used. The filter
    // is held by reference and must live until the task is done.
    platform::async::Task<MediaModelList> GetMediaModelsAsync(const QueryFilter<RecordT16>& filter) override;
    platform::async::Task<std::vector<int>> GetMediaYearsAsync(Guid vehicleId, int kind) override;
};

} // namespace kelo
