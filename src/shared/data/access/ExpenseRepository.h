#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/ExpenseModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The expenses of the vehicles: the lists of the expense pages and the
// statistics, the year choices, and the merge with the cloud copy. Every list
// is ordered by Date, newest first; the lists that say so carry each
// expense's Vehicle.
class ExpenseRepository : public RecordRepository<Expense> {
public:
    using ExpenseList = std::vector<std::shared_ptr<Expense>>;

    explicit ExpenseRepository(AppDbContext& context);

    using RecordRepository::GetByIdAsync;
    // RecordFlag = flag; with Vehicle.
    platform::async::Task<ExpenseList> GetByFlagAsync(bool flag);
    // The filter's predicate, asked once, is the whole filter; with Vehicle.
    platform::async::Task<ExpenseList> GetFilteredAsync(const QueryFilter<Expense>& filter);
    // One vehicle's expenses with RecordFlag = flag; with Vehicle.
    platform::async::Task<ExpenseList> GetByVehicleAsync(Guid vehicleId, bool flag);
    // The same expenses with their Kind, Date and Amount only, in no order:
    // what the statistics sum, read without the other columns and the
    // Vehicle. Not whole records: never saved back.
    platform::async::Task<ExpenseList> GetAmountsByVehicleAsync(Guid vehicleId, bool flag);
    // One vehicle's expenses of one kind with RecordFlag = flag dated at or
    // after date (the start of a statistics period); with Vehicle.
    platform::async::Task<ExpenseList> GetByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date, bool flag);
    // One vehicle's expenses of one kind with RecordFlag = flag, of the
    // calendar year, or of every year when year is -1; without Vehicle.
    platform::async::Task<ExpenseList> GetByVehicleKindAndYearAsync(int kind, int year, Guid vehicleId, bool flag);
    // One expense per calendar year among one vehicle's expenses of one kind
    // whose RecordFlag is false (whatever flag says).
    platform::async::Task<ExpenseList> GetYearEntriesByVehicleAndKindAsync(Guid vehicleId, int kind, bool flag);
    using RecordRepository::AddAsync;
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::ExecuteTableCommandAsync;
    using RecordRepository::ExistsAsync;
    using RecordRepository::Update;
    using RecordRepository::UpdateStampAsync;
    // One expense per calendar year among all expenses.
    platform::async::Task<ExpenseList> GetYearEntriesAsync();
    // One expense per calendar year among one vehicle's expenses, any RecordFlag.
    platform::async::Task<ExpenseList> GetYearEntriesByVehicleAsync(Guid vehicleId);
    // See RecordMerge.h; an expense is taken only when its vehicle is stored here.
    platform::async::Task<MergeResult<ExpenseModel>> MergeIncomingAsync(std::vector<std::shared_ptr<Expense>> incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
