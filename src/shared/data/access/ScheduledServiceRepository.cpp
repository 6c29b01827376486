#include "shared/data/access/ScheduledServiceRepository.h"

#include "platform/core/Clock.h"
#include "shared/data/RecordKind.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

ScheduledServiceRepository::ScheduledServiceRepository(AppDbContext& context) : RecordRepository(context) {}

Task<ScheduledServiceRepository::ServiceList> ScheduledServiceRepository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&ScheduledService::RecordFlag>() == flag);
    query.OrderBy<&ScheduledService::Detail5>().ThenBy<&ScheduledService::Number1>();
    co_return co_await query.ToListAsync();
}

Task<ScheduledServiceRepository::ServiceList>
ScheduledServiceRepository::GetFilteredAsync(const QueryFilter<ScheduledService>& filter) {
    auto query = Records().Where(filter.GetPredicate());
    // Read to be shown, never written back: untracked, with each service's
    // vehicle and shop, which the list names.
    query.AsNoTracking().Include<&ScheduledService::Vehicle>().Include<&ScheduledService::Shop>();
    query.OrderBy<&ScheduledService::Detail5>().ThenBy<&ScheduledService::Number1>();
    co_return co_await query.ToListAsync();
}

Task<int> ScheduledServiceRepository::CountByFlagAsync(bool flag) {
    // Due dates are entered as local date-times.
    const DateTime now = platform::core::Clock::Now();
    auto query = Records().Where(Col<&ScheduledService::RecordFlag>() == flag &&
                                 Col<&ScheduledService::Flag1>() == false && Col<&ScheduledService::Date1>() < now);
    co_return co_await query.CountAsync();
}

Task<std::shared_ptr<RecordT08>> ScheduledServiceRepository::GetRecordT08ByServiceIdAsync(Guid serviceId) {
    auto query = Context().RecordT08().Where(Col<&RecordT08::Guid1>() == serviceId);
    query.OrderBy<&RecordT08::Id>();
    co_return co_await query.FirstOrDefaultAsync();
}

Task<> ScheduledServiceRepository::RemoveRecordT08sAsync(Guid serviceId) {
    auto query = Context().RecordT08().Where(Col<&RecordT08::Guid1>() == serviceId);
    const auto rows = co_await query.ToListAsync();
    Context().RecordT08().RemoveRange(rows);
}

Task<> ScheduledServiceRepository::AddRecordT08Async(std::shared_ptr<RecordT08> row) {
    if (!row) throw platform::core::ArgumentNullException("row");
    co_await Context().RecordT08().AddAsync(std::move(row));
}

Task<MergeResult<ScheduledServiceModel>>
ScheduledServiceRepository::MergeIncomingAsync(std::vector<std::shared_ptr<ScheduledService>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<ScheduledService>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
