#include "shared/data/access/RecordT01Repository.h"

#include "shared/data/RecordKind.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

RecordT01Repository::RecordT01Repository(AppDbContext& context) : RecordRepository(context) {}

Task<std::vector<std::shared_ptr<RecordT01>>> RecordT01Repository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&RecordT01::RecordFlag>() == flag);
    query.OrderByDescending<&RecordT01::Date1>();
    co_return co_await query.ToListAsync();
}

Task<MergeResult<RecordT01Model>>
RecordT01Repository::MergeIncomingAsync(std::vector<std::shared_ptr<RecordT01>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<RecordT01>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
