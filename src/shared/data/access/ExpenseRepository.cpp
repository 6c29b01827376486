#include "shared/data/access/ExpenseRepository.h"

#include "platform/orm/ColumnRead.h"
#include "shared/data/RecordKind.h"
#include "shared/data/access/YearEntries.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;
using platform::orm::Predicate;

ExpenseRepository::ExpenseRepository(AppDbContext& context) : RecordRepository(context) {}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&Expense::RecordFlag>() == flag);
    query.Include<&Expense::Vehicle>().OrderByDescending<&Expense::Date>();
    co_return co_await query.ToListAsync();
}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetFilteredAsync(const QueryFilter<Expense>& filter) {
    auto query = Records().Where(filter.GetPredicate());
    query.Include<&Expense::Vehicle>().OrderByDescending<&Expense::Date>();
    co_return co_await query.ToListAsync();
}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetByVehicleAsync(Guid vehicleId, bool flag) {
    auto query = Records().Where(Col<&Expense::VehicleId>() == vehicleId && Col<&Expense::RecordFlag>() == flag);
    // Read to be shown only (a vehicle's lists and statistics): nothing to track.
    query.AsNoTracking().Include<&Expense::Vehicle>().OrderByDescending<&Expense::Date>();
    co_return co_await query.ToListAsync();
}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetAmountsByVehicleAsync(Guid vehicleId, bool flag) {
    co_return platform::orm::ReadColumns<&Expense::Kind, &Expense::Date, &Expense::Amount>(
        Context(), Col<&Expense::VehicleId>() == vehicleId && Col<&Expense::RecordFlag>() == flag);
}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetByVehicleKindAndDateAsync(Guid vehicleId, int kind,
                                                                                     DateTime date, bool flag) {
    auto query = Records().Where(Col<&Expense::RecordFlag>() == flag && Col<&Expense::Kind>() == kind &&
                                 Col<&Expense::Date>() >= date && Col<&Expense::VehicleId>() == vehicleId);
    query.Include<&Expense::Vehicle>().OrderByDescending<&Expense::Date>();
    co_return co_await query.ToListAsync();
}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetByVehicleKindAndYearAsync(int kind, int year, Guid vehicleId,
                                                                                     bool flag) {
    Predicate<Expense> predicate =
        Col<&Expense::RecordFlag>() == flag && Col<&Expense::VehicleId>() == vehicleId && Col<&Expense::Kind>() == kind;
    if (year != -1) predicate = predicate && Col<&Expense::Date>().Year() == year;
    auto query = Records().Where(predicate);
    query.OrderByDescending<&Expense::Date>();
    co_return co_await query.ToListAsync();
}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetYearEntriesByVehicleAndKindAsync(Guid vehicleId, int kind,
                                                                                            bool /*flag*/) {
    // The year choice of the second expense list counts only the listed expenses.
    auto query = Records().Where(Col<&Expense::VehicleId>() == vehicleId && Col<&Expense::Kind>() == kind &&
                                 Col<&Expense::RecordFlag>() == false);
    co_return YearEntries<&Expense::Date>(co_await query.ToListAsync());
}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetYearEntriesAsync() {
    co_return YearEntries<&Expense::Date>(co_await Records().Query().ToListAsync());
}

Task<ExpenseRepository::ExpenseList> ExpenseRepository::GetYearEntriesByVehicleAsync(Guid vehicleId) {
    auto query = Records().Where(Col<&Expense::VehicleId>() == vehicleId);
    co_return YearEntries<&Expense::Date>(co_await query.ToListAsync());
}

Task<MergeResult<ExpenseModel>> ExpenseRepository::MergeIncomingAsync(std::vector<std::shared_ptr<Expense>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<Expense>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
