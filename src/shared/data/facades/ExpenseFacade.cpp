/*
 * Forwards the expense queries to the ExpenseStore methods of the same names, handing each to Run
 * as a member pointer with its arguments unchanged. The one-per-year models take a longer path: a
 * lambda calls the store, and Converted applies ToModels to the records it yields. No state is
 * kept here between calls.
 */
#include "shared/data/facades/ExpenseFacade.h"

#include "shared/data/models/RowModels.h"

namespace kelo {

using platform::async::Task;

namespace {


// The change kind stays 0.
IExpenseFacade::ModelList ToModels(const IExpenseFacade::RecordList& records) {
    // One model per record, in the same order: three records give three models, and an empty list
    // gives an empty one. The entries must not be null, since each is dereferenced.
    IExpenseFacade::ModelList models;
    models.reserve(records.size());
    for (const auto& record : records) models.push_back(ToModel(*record, 0));
    return models;
}

} // namespace

Task<int> ExpenseFacade::RunTableCommandAsync() {
    return Run<ExpenseStore>(&ExpenseStore::RunTableCommandAsync);
}

Task<std::shared_ptr<Expense>> ExpenseFacade::GetByIdAsync(Guid id) {
    return Run<ExpenseStore>(&ExpenseStore::GetByIdAsync, id);
}

Task<ExpenseFacade::RecordList> ExpenseFacade::GetFilteredAsync(const QueryFilter<Expense>& filter) {
    return Run<ExpenseStore>(&ExpenseStore::GetFilteredAsync, filter);
}

Task<ExpenseFacade::RecordList> ExpenseFacade::GetByVehicleAsync(Guid vehicleId, bool flag) {
    return Run<ExpenseStore>(&ExpenseStore::GetByVehicleAsync, vehicleId, flag);
}

Task<ExpenseFacade::RecordList> ExpenseFacade::GetByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date,
                                                                           bool flag) {
    return Run<ExpenseStore>(&ExpenseStore::GetByVehicleKindAndDateAsync, vehicleId, kind, date, flag);
}

Task<ExpenseFacade::RecordList> ExpenseFacade::GetByKindAndYearAsync(int kind, int year, Guid vehicleId, bool flag) {
    // Both kind and year are int, so swapping them would still compile. A year of -1 goes through
    // untested.
    return Run<ExpenseStore>(&ExpenseStore::GetByKindAndYearAsync, kind, year, vehicleId, flag);
}

Task<ExpenseFacade::RecordList> ExpenseFacade::GetOnePerYearByVehicleAndKindAsync(Guid vehicleId, int kind,
                                                                                 bool flag) {
    return Run<ExpenseStore>(&ExpenseStore::GetOnePerYearByVehicleAndKindAsync, vehicleId, kind, flag);
}

Task<ExpenseFacade::ModelList> ExpenseFacade::GetOnePerYearByVehicleAsync(Guid vehicleId) {
    // A lambda rather than a member pointer, because the store's records still need converting; it
    // captures the key by value, so it does not rely on this call's parameter.
    return Run<ExpenseStore>(
        [vehicleId](ExpenseStore& store) {
            return Converted(store.GetOnePerYearByVehicleAsync(vehicleId), &ToModels);
        });
}

} // namespace kelo
