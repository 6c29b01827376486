#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/RecordT11Model.h"

#include <memory>
#include <vector>

namespace kelo {

// The RecordT11 rows of the vehicles: the lists of their page, the year
// choice, and the merge with the cloud copy. Every list is ordered by Date,
// newest first, and keeps only the rows whose RecordFlag equals the flag
// argument; the lists that say so carry each row's Vehicle.
class RecordT11Repository : public RecordRepository<RecordT11> {
public:
    using RecordList = std::vector<std::shared_ptr<RecordT11>>;

    explicit RecordT11Repository(AppDbContext& context);

    // With Vehicle.
    platform::async::Task<RecordList> GetByFlagAsync(bool flag);
    // The filter's predicate, asked once, is the whole filter; with Vehicle.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<RecordT11>& filter);
    // One vehicle's rows; with Vehicle.
    platform::async::Task<RecordList> GetByVehicleAsync(Guid vehicleId, bool flag);
    // One vehicle's rows dated at or after date; with Vehicle.
    platform::async::Task<RecordList> GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag);
    // One row per calendar year of Date among one vehicle's rows, newest year first.
    platform::async::Task<RecordList> GetYearEntriesByVehicleAsync(Guid vehicleId, bool flag);
    using RecordRepository::AddAsync;
    using RecordRepository::Update;
    using RecordRepository::UpdateStampAsync;
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::ExecuteTableCommandAsync;
    // One vehicle's rows of the calendar year, or of every year when year
    // is -1; without Vehicle.
    platform::async::Task<RecordList> GetByVehicleAndYearAsync(int year, Guid vehicleId, bool flag);
    // See RecordMerge.h; a row is taken only when its vehicle is stored here.
    platform::async::Task<MergeResult<RecordT11Model>>
    MergeIncomingAsync(std::vector<std::shared_ptr<RecordT11>> incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
