#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/SyncedStore.h"

#include <optional>
#include <string>
#include <vector>

namespace kelo {

// The data store of the vehicles' media rows. Its writes take the bindable
// model and store a new record built from it; the change stamp of the kind
// is a date-time (CurrentChangeDate). New rows reach the cloud only after
// their vehicle's record is there, and their upload runs on in the
// background without the caller waiting for it.
class RecordT16Store final : public SyncedStore<RecordT16> {
public:
    using ModelPtr = std::shared_ptr<RecordT16Model>;
    using ModelList = std::vector<ModelPtr>;

    explicit RecordT16Store(UnitOfWork& unitOfWork);

    // Stores a new row (with a new key) made from the model, which is left
    // as it is. Yields the rows the save wrote.
    platform::async::Task<int> AddAsync(ModelPtr model, std::shared_ptr<VehicleModel> vehicle);
    // As AddAsync for every model, all with one change date, in one save.
    platform::async::Task<int> AddRangeAsync(ModelList models, std::shared_ptr<VehicleModel> vehicle);
    // Writes the model over the row with its key, its place in the list
    // included. useAlternateUpload picks the synchroniser's partial update.
    platform::async::Task<int> UpdateAsync(ModelPtr model, bool useAlternateUpload);
    // Writes each model's place (Number2) into its row; always yields 1.
    platform::async::Task<int> UpdatePositionsAsync(ModelList models);
    // The table's second one-key command; no cloud step.
    platform::async::Task<int> RunKeyedCommandAsync(Guid key);

    platform::async::Task<RecordList> GetByVehiclesAsync(std::vector<Guid> vehicleIds);
    platform::async::Task<RecordList> GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter);
    platform::async::Task<RecordList> GetMediaByKindAsync(int kind);
    platform::async::Task<RecordList> GetFlaggedByVehicleAsync(Guid vehicleId);
    platform::async::Task<RecordPtr> GetFirstByTextAsync(std::string text);
    platform::async::Task<RecordPtr> GetFirstFlaggedAsync();
    platform::async::Task<std::vector<int>> GetMediaYearsAsync(int kind);

    // With the cloud switch on, makes sure the vehicle's record is in the
    // cloud and then starts the upload of the rows, without waiting for it.
    // An empty list does nothing.
    platform::async::Task<> UploadToCloudAsync(RecordList records, std::shared_ptr<VehicleModel> vehicle,
                                               ChangeKind changeKind);
    // With the cloud switch on, uploads one row whose model carries the
    // given vehicle key text.
    platform::async::Task<> UploadOneToCloudAsync(RecordPtr record, std::optional<std::string> vehicleKeyText,
                                                  ChangeKind changeKind, bool useAlternateUpload);

private:
    // A new row as an add stores it: new key, Flag3 false, first place.
    static RecordPtr NewRecord(const RecordT16Model& model, DateTime changeDate);
    platform::async::Task<> SendForVehicleAsync(ModelList models, std::shared_ptr<VehicleModel> vehicle);

    std::shared_ptr<IVehicleCloudService> vehicleCloud_;
};

} // namespace kelo
