#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/access/RecordCountItem.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/RecordT16Store.h"
#include "shared/data/stores/StampedStore.h"

#include <memory>
#include <vector>

namespace kelo {

// The data store of the vehicles, with two tables that hang off a vehicle:
// its photos, which the cloud does not mirror (no stamp, no cloud step), and
// its media rows. At most one vehicle carries the default flag (Flag1): the
// repository's add and full update take it from the other vehicles in the
// same save, so only the written vehicle is uploaded. A delete removes every
// row of the vehicle and then its files; the cloud is asked to delete the
// vehicle's record and those of the synchronised rows that went with it.
class VehicleStore final : public StampedStore<Vehicle> {
public:
    using PhotoList = VehicleRepository::PhotoList;
    using MediaList = VehicleRepository::RecordT16List;

    explicit VehicleStore(UnitOfWork& unitOfWork);

    // Deletes the vehicle with every row that depends on it (the
    // repository's delete). Once committed, with the cloud switch on, the
    // cloud's records of the vehicle and of its expenses, maintenance entries
    // (with their expenses), their documents, media, RecordT11 and RecordT13
    // rows and scheduled services go too; a cloud delete that fails is
    // remembered and retried. Yields the vehicle rows deleted.
    platform::async::Task<int> DeleteByIdAsync(Guid id);
    // A query: null when no stored vehicle has the key.
    platform::async::Task<RecordPtr> GetByIdAsync(Guid id);
    // Each vehicle with its photos and media rows, the default vehicle first.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Vehicle>& filter);
    // Six counts, always in this order: expenses, maintenance entries,
    // RecordT11 rows, scheduled services, RecordT13 rows, photos.
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid id);
    // The table's commands; no stamp, no save, no cloud step.
    platform::async::Task<int> RunKeyedCommandAsync(Guid key);
    platform::async::Task<int> RunTableCommandAsync();

    // Makes the vehicle the only default one, saved at once. Its stamp stays
    // and nothing is uploaded: the flag goes up with the vehicle's next upload.
    platform::async::Task<> SetPrimaryAsync(Guid id);
    // Stores linkedKey in the vehicle's Guid1 with a fresh stamp and, when a
    // row was written, uploads the vehicle as stored. Yields the rows the
    // save wrote (0 for an unknown key).
    platform::async::Task<int> SetLinkedKeyAsync(Guid id, Guid linkedKey);

    // Yields the rows the save wrote.
    platform::async::Task<int> AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo);
    // Writes every column of the photo over its row.
    platform::async::Task<> UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo);
    // Removes the photo's row at once; its file is the caller's. Yields the
    // rows deleted (0 for an unknown key).
    platform::async::Task<int> DeleteVehiclePhotoAsync(Guid id);
    // With their image data, the main photo first.
    platform::async::Task<PhotoList> GetPhotosAsync(Guid vehicleId, bool flag);

    // Stores a new row for every model, all with one change date, in one
    // save, and uploads them as the media store does. Yields the rows written.
    platform::async::Task<int> AddMediaRangeAsync(RecordT16Store::ModelList models,
                                                  std::shared_ptr<VehicleModel> vehicle);
    // Each row with its vehicle, flagged rows first.
    platform::async::Task<MediaList> GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter);
    // The calendar years of the media dates of the vehicle's rows of the kind, ascending.
    platform::async::Task<std::vector<int>> GetMediaYearsAsync(Guid vehicleId, int kind);

protected:
    // The default flag moves with the save, so the repository queues its
    // command before the vehicle is marked.
    platform::async::Task<> MarkModifiedAsync(RecordPtr record) override;

private:
    // The media rows a vehicle's pages add are the media store's rows, built,
    // saved and uploaded by its rules, in this unit of work.
    RecordT16Store media_;
};

} // namespace kelo
