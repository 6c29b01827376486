/*
 * Adds the expense queries to the calls of StampedFacade, which takes both the store and the
 * interface as template arguments. The overrides here therefore replace virtuals that reach the
 * class through that single base, and callers can work against IExpenseFacade alone.
 */
#pragma once

#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/ExpenseStore.h"

namespace kelo {

// The data facade of the expenses, over ExpenseStore.
class ExpenseFacade : public StampedFacade<ExpenseStore, IExpenseFacade> {
public:
    platform::async::Task<int> RunTableCommandAsync() override;
    platform::async::Task<std::shared_ptr<Expense>> GetByIdAsync(Guid id) override;
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Expense>& filter) override;
    platform::async::Task<RecordList> GetByVehicleAsync(Guid vehicleId, bool flag) override;
    platform::async::Task<RecordList> GetByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date,
                                                                  bool flag) override;
    // Takes the vehicle third, unlike the neighbouring calls, which take it first.
    platform::async::Task<RecordList> GetByKindAndYearAsync(int kind, int year, Guid vehicleId, bool flag) override;
    platform::async::Task<RecordList> GetOnePerYearByVehicleAndKindAsync(Guid vehicleId, int kind,
                                                                         bool flag) override;
    // Yields models where the other list calls yield records.
    platform::async::Task<ModelList> GetOnePerYearByVehicleAsync(Guid vehicleId) override;
};

} // namespace kelo
