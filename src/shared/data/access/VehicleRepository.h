#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/access/RecordCountItem.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/VehicleModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The vehicles, the hub of the data, with what the vehicle pages need around
// them: the vehicle photos (reached only through here), a few operations on
// the media rows, and the counts of a vehicle's dependent rows.
//
// Two flags are exclusive: at most one vehicle carries the default flag
// (Flag1), at most one photo of a vehicle the main-photo flag (Flag1). A
// write that sets one clears it on the other rows in the same transaction as
// the write itself: the clearing command runs at the start of the caller's
// next save, so that it is kept only with the write it belongs to. Rows that
// do not carry the flag are left untouched. The lists order by these flags,
// flagged rows first.
class VehicleRepository : public RecordRepository<Vehicle> {
public:
    using VehicleList = std::vector<std::shared_ptr<Vehicle>>;
    using PhotoList = std::vector<std::shared_ptr<VehiclePhoto>>;
    using RecordT16List = std::vector<std::shared_ptr<RecordT16>>;

    explicit VehicleRepository(AppDbContext& context);

    // A query by key: a vehicle added in this context and not yet saved is
    // not found.
    platform::async::Task<std::shared_ptr<Vehicle>> GetVehicleByIdAsync(Guid id);
    // The vehicles whose RecordFlag equals flag, each with its photos and media rows.
    platform::async::Task<VehicleList> GetByFlagAsync(bool flag);
    // The filter's predicate, asked once, is the whole filter; each vehicle
    // with its photos and media rows.
    platform::async::Task<VehicleList> GetFilteredAsync(const QueryFilter<Vehicle>& filter);
    // One vehicle's photos whose RecordFlag equals flag, each with its Vehicle.
    platform::async::Task<PhotoList> GetPhotosAsync(Guid vehicleId, bool flag);
    // The media rows of the filter's predicate, flagged (Flag1) first, each with its Vehicle.
    platform::async::Task<RecordT16List> GetRecordT16FilteredAsync(const QueryFilter<RecordT16>& filter);
    // The counts of the vehicle's rows, counted by the database, with their
    // labels in the current culture, always in this order: expenses,
    // maintenance entries, RecordT11 rows, scheduled services, RecordT13
    // rows, photos.
    platform::async::Task<std::vector<RecordCountItem>> GetDependentCountsAsync(Guid vehicleId);
    // The vehicle becomes a new row at the caller's next save; carrying the
    // default flag, it takes it from the stored vehicles, which get its stamp.
    platform::async::Task<> AddAsync(std::shared_ptr<Vehicle> vehicle);
    // Every column is written at the caller's next save; carrying the
    // default flag, the vehicle takes it from the others, which get its stamp.
    // A vehicle that is not stored takes the flag from no other.
    platform::async::Task<> UpdateVehicleAsync(std::shared_ptr<Vehicle> vehicle);
    // The vehicle with the key gets a fresh stamp and Guid1 = value at the
    // caller's next save; nothing happens when no vehicle has the key.
    platform::async::Task<> SetReferenceKeyAsync(Guid vehicleId, Guid value);
    using RecordRepository::UpdateStampAsync;
    // What a vehicle's delete took: the vehicle rows (0 for an unknown key)
    // and the maintenance entries whose documents went with it.
    struct DeletedVehicle {
        int Count = 0;
        std::vector<Guid> DocumentFolders;
    };

    // Deletes the vehicle at once, with every row that depends on it: the
    // database removes the rows of the seven tables that refer to it, and
    // the supporting documents of its maintenance entries, which would refuse
    // that, go first, in the same transaction. Once the rows are gone, the
    // vehicle's media folder and the document folders of those entries are
    // deleted. Yields the vehicle rows deleted (0 for an unknown key).
    platform::async::Task<int> DeleteByIdAsync(Guid id);
    // The rows of DeleteByIdAsync alone, for a caller inside a transaction
    // of its own: it deletes the files with DeleteFilesOf once that
    // transaction is committed, so that a commit that fails loses no file.
    platform::async::Task<DeletedVehicle> DeleteRowsAsync(Guid id);
    // Deletes the vehicle's media folder and the document folders; a folder
    // that cannot go stays, logged (the rows are gone already).
    static void DeleteFilesOf(Guid id, const DeletedVehicle& deleted);
    // Every column of the photo is written at the caller's next save;
    // carrying the main-photo flag, the photo takes it from the vehicle's
    // other photos, unless the photo is not stored.
    platform::async::Task<> UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo);
    // Deletes the photo at once; yields the rows deleted.
    platform::async::Task<int> DeletePhotoByIdAsync(Guid id);
    using RecordRepository::ExecuteKeyCommandAsync;
    using RecordRepository::ExecuteTableCommandAsync;
    // The photo becomes a new row at the caller's next save (an empty key
    // gets a new one); carrying the main-photo flag, it takes it from the
    // vehicle's other photos.
    platform::async::Task<> AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo);
    // The media rows become new rows at the caller's next save.
    platform::async::Task<> AddRecordT16RangeAsync(RecordT16List rows);
    // The calendar years of Date1 among one vehicle's media rows of the kind
    // (Number1), each once, ascending.
    platform::async::Task<std::vector<int>> GetRecordT16YearsAsync(Guid vehicleId, int kind);
    // Makes the vehicle with the key the only default one and saves the
    // context. Its stamp stays as it was. For an unknown key the flag is
    // cleared on every vehicle and nothing is saved.
    platform::async::Task<> SetDefaultAsync(Guid id);
    // See RecordMerge.h. A merge that writes a vehicle carrying the default
    // flag keeps the flag on the newest of those that would carry it; the
    // others lose it and are offered for upload as changed here.
    platform::async::Task<MergeResult<VehicleModel>> MergeIncomingAsync(VehicleList incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
