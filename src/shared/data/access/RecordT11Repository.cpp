#include "shared/data/access/RecordT11Repository.h"

#include "shared/data/RecordKind.h"
#include "shared/data/access/YearEntries.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;
using platform::orm::Predicate;

RecordT11Repository::RecordT11Repository(AppDbContext& context) : RecordRepository(context) {}

Task<RecordT11Repository::RecordList> RecordT11Repository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&RecordT11::RecordFlag>() == flag);
    query.Include<&RecordT11::Vehicle>().OrderByDescending<&RecordT11::Date>();
    co_return co_await query.ToListAsync();
}

Task<RecordT11Repository::RecordList> RecordT11Repository::GetFilteredAsync(const QueryFilter<RecordT11>& filter) {
    auto query = Records().Where(filter.GetPredicate());
    query.Include<&RecordT11::Vehicle>().OrderByDescending<&RecordT11::Date>();
    co_return co_await query.ToListAsync();
}

Task<RecordT11Repository::RecordList> RecordT11Repository::GetByVehicleAsync(Guid vehicleId, bool flag) {
    auto query = Records().Where(Col<&RecordT11::VehicleId>() == vehicleId && Col<&RecordT11::RecordFlag>() == flag);
    query.Include<&RecordT11::Vehicle>().OrderByDescending<&RecordT11::Date>();
    co_return co_await query.ToListAsync();
}

Task<RecordT11Repository::RecordList> RecordT11Repository::GetByVehicleAndDateAsync(Guid vehicleId, DateTime date,
                                                                                    bool flag) {
    auto query = Records().Where(Col<&RecordT11::RecordFlag>() == flag && Col<&RecordT11::Date>() >= date &&
                                 Col<&RecordT11::VehicleId>() == vehicleId);
    query.Include<&RecordT11::Vehicle>().OrderByDescending<&RecordT11::Date>();
    co_return co_await query.ToListAsync();
}

Task<RecordT11Repository::RecordList> RecordT11Repository::GetYearEntriesByVehicleAsync(Guid vehicleId, bool flag) {
    auto query = Records().Where(Col<&RecordT11::VehicleId>() == vehicleId && Col<&RecordT11::RecordFlag>() == flag);
    co_return YearEntries<&RecordT11::Date>(co_await query.ToListAsync());
}

Task<RecordT11Repository::RecordList> RecordT11Repository::GetByVehicleAndYearAsync(int year, Guid vehicleId,
                                                                                    bool flag) {
    Predicate<RecordT11> predicate =
        Col<&RecordT11::VehicleId>() == vehicleId && Col<&RecordT11::RecordFlag>() == flag;
    if (year != -1) predicate = predicate && Col<&RecordT11::Date>().Year() == year;
    auto query = Records().Where(predicate);
    query.OrderByDescending<&RecordT11::Date>();
    co_return co_await query.ToListAsync();
}

Task<MergeResult<RecordT11Model>>
RecordT11Repository::MergeIncomingAsync(std::vector<std::shared_ptr<RecordT11>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<RecordT11>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
