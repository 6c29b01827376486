#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/RecordT16Model.h"

#include <memory>
#include <vector>

namespace kelo {

// The media rows of the vehicles. A row names one stored file (Number1 = 2,
// file Detail6) or two (Number1 = 3, files Detail6 and Text2); the files lie
// in the vehicle's folder (its key as text), in FirstFileSubfolder and
// SecondFileSubfolder. Flag1 marks a row (the flagged queries). ChangeStamp
// is a date-time here, written by the data store.
class RecordT16Repository : public RecordRepository<RecordT16> {
public:
    using RecordList = std::vector<std::shared_ptr<RecordT16>>;
    using ModelList = std::vector<std::shared_ptr<RecordT16Model>>;

    explicit RecordT16Repository(AppDbContext& context);

    // Writes each model's Number2 (its place in the vehicle's list) into its
    // row, one command after another.
    platform::async::Task<> UpdateOrderAsync(ModelList models);
    // The flagged row with the lowest Number2, with Vehicle, untracked; null when none.
    platform::async::Task<std::shared_ptr<RecordT16>> GetFirstFlaggedAsync();
    // The first row whose Name is the text, with Vehicle; null when none.
    platform::async::Task<std::shared_ptr<RecordT16>> GetFirstByTextAsync(std::string text);
    // One vehicle's flagged rows, with Vehicle, untracked.
    platform::async::Task<RecordList> GetFlaggedByVehicleAsync(Guid vehicleId);
    // The calendar years of Date1 among the rows of one media kind, newest first.
    platform::async::Task<std::vector<int>> GetYearsByKindAsync(int kind);
    // The rows of the listed vehicles, with Vehicle.
    platform::async::Task<RecordList> GetByVehiclesAsync(std::vector<Guid> vehicleIds);
    // The rows of one media kind, with Vehicle, untracked.
    platform::async::Task<RecordList> GetByKindAsync(int kind);
    // The first row of the vehicle, with Vehicle; null when it has none.
    platform::async::Task<std::shared_ptr<RecordT16>> GetFirstByVehicleAsync(std::shared_ptr<Vehicle> vehicle);
    // The filter's predicate, asked once, is the whole filter; with Vehicle.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<RecordT16>& filter);
    // The records become new rows at the caller's next save.
    platform::async::Task<> AddRangeAsync(RecordList records);
    using RecordRepository::AddAsync;
    // Every column of the record is written at the caller's next save.
    platform::async::Task<> UpdateAsync(std::shared_ptr<RecordT16> record);
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::ExecuteKeyCommandAsync;
    // Removes the rows of the listed vehicles and saves the context, then
    // deletes their stored files. Yields 1 when rows were found, else 0.
    platform::async::Task<int> DeleteByVehiclesAsync(std::vector<Guid> vehicleIds);
    // The date-time variant of RecordMerge.h: the files of every added or
    // overwritten row are stored from the model's downloaded-file paths.
    platform::async::Task<MergeResult<RecordT16Model>> MergeIncomingAsync(ModelList incoming,
                                                                         std::vector<Guid> unreadable = {});
    // A model (change kind 0) of every row whose key is not among knownIds;
    // of every row when knownIds is empty.
    platform::async::Task<ModelList> GetNotInCloudAsync(std::vector<Guid> knownIds);
};

} // namespace kelo
