#include "shared/data/stores/ExpenseStore.h"

namespace kelo {

using platform::async::Task;

ExpenseStore::ExpenseStore(UnitOfWork& unitOfWork) : StampedStore(unitOfWork) {}

Task<int> ExpenseStore::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

Task<std::shared_ptr<Expense>> ExpenseStore::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<ExpenseStore::RecordList> ExpenseStore::GetFilteredAsync(const QueryFilter<Expense>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<ExpenseStore::RecordList> ExpenseStore::GetByVehicleAsync(Guid vehicleId, bool flag) {
    return Repository().GetByVehicleAsync(vehicleId, flag);
}

Task<ExpenseStore::RecordList> ExpenseStore::GetAmountsByVehicleAsync(Guid vehicleId, bool flag) {
    return Repository().GetAmountsByVehicleAsync(vehicleId, flag);
}

Task<ExpenseStore::RecordList> ExpenseStore::GetByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date,
                                                                          bool flag) {
    return Repository().GetByVehicleKindAndDateAsync(vehicleId, kind, date, flag);
}

Task<ExpenseStore::RecordList> ExpenseStore::GetByKindAndYearAsync(int kind, int year, Guid vehicleId, bool flag) {
    return Repository().GetByVehicleKindAndYearAsync(kind, year, vehicleId, flag);
}

Task<ExpenseStore::RecordList> ExpenseStore::GetOnePerYearByVehicleAndKindAsync(Guid vehicleId, int kind, bool flag) {
    return Repository().GetYearEntriesByVehicleAndKindAsync(vehicleId, kind, flag);
}

Task<ExpenseStore::RecordList> ExpenseStore::GetOnePerYearAsync() {
    return Repository().GetYearEntriesAsync();
}

Task<ExpenseStore::RecordList> ExpenseStore::GetOnePerYearByVehicleAsync(Guid vehicleId) {
    return Repository().GetYearEntriesByVehicleAsync(vehicleId);
}

} // namespace kelo
