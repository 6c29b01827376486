#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/access/RecordCountItem.h"
#include "shared/data/facades/IStampedFacade.h"
#include "shared/data/models/RecordT16Model.h"
#include "shared/data/models/VehicleModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The vehicles, with their photos and media rows, as the view models reach
// them: the stamped calls and these. At most one vehicle carries the default
// flag (Flag1): an add or a full update of a vehicle that carries it takes it
// from the other vehicles in the same save. Deleting a vehicle deletes every
// row that hangs off it. Photos stay on the device (no stamp, no cloud step).
class IVehicleFacade : public IStampedFacade<Vehicle> {
public:
    using PhotoList = std::vector<std::shared_ptr<VehiclePhoto>>;
    using MediaModelList = std::vector<std::shared_ptr<RecordT16Model>>;

    // The table's commands; no stamp, no upload. Yield the rows changed.
    virtual platform::async::Task<int> RunKeyedCommandAsync(Guid key) = 0;
    virtual platform::async::Task<int> RunTableCommandAsync() = 0;
    // Makes the vehicle the only default one, written at once. No stamp and
    // no upload: the flag reaches the cloud with the vehicle's next upload.
    virtual platform::async::Task<> SetPrimaryAsync(Guid id) = 0;
    // Stores linkedKey (the media row shown as the vehicle's cover) in the
    // vehicle's Guid1 with a fresh stamp and uploads the vehicle while the
    // cloud switch is on. Only that column is written. Yields the rows saved
    // (0 for an unknown key).
    virtual platform::async::Task<int> SetLinkedKeyAsync(Guid id, Guid linkedKey) = 0;
    // Null when no row has the key.
    virtual platform::async::Task<std::shared_ptr<Vehicle>> GetByIdAsync(Guid id) = 0;
    // Each vehicle the filter selects with its photos and media rows, the
    // default vehicle first. The filter must live until the call has completed.
    virtual platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Vehicle>& filter) = 0;
    // Six counts, in this order: expenses, maintenance entries, RecordT11
    // rows, scheduled services, RecordT13 rows, photos.
    virtual platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id) = 0;

    // Stores the photo as a new row. Yields the rows saved.
    virtual platform::async::Task<int> AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo) = 0;
    // The write of an edited photo: every column over its row.
    virtual platform::async::Task<> UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo) = 0;
    // Removes the photo's row at once; the file stays for the caller to
    // delete. Yields the rows deleted (0 for an unknown key).
    virtual platform::async::Task<int> DeleteVehiclePhotoAsync(Guid id) = 0;
    // The vehicle's photos whose RecordFlag equals flag, the main photo first.
    virtual platform::async::Task<PhotoList> GetPhotosAsync(Guid vehicleId, bool flag) = 0;

    // Stores a new media row for every model, all with one change date, in
    // one save; while the cloud switch is on the vehicle's record is made
    // sure of and the rows uploaded in the background. Yields the rows saved.
    virtual platform::async::Task<int> AddMediaRangeAsync(MediaModelList models,
                                                          std::shared_ptr<VehicleModel> vehicle) = 0;
    // The media rows the filter selects, as models (see MediaModels) with
    // ExtraFlag1, the date text and, when the first file is on the device,
    // its path; ordered by place (Number2), then by media date, both ascending.
    // The filter must live until the call has completed.
    virtual platform::async::Task<MediaModelList> GetMediaModelsAsync(const QueryFilter<RecordT16>& filter) = 0;
    // The calendar years of the media dates of the vehicle's rows of the kind, ascending.
    virtual platform::async::Task<std::vector<int>> GetMediaYearsAsync(Guid vehicleId, int kind) = 0;
};

} // namespace kelo
