#include "shared/data/access/RecordT03Repository.h"

#include "shared/data/RecordKind.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

RecordT03Repository::RecordT03Repository(AppDbContext& context) : RecordRepository(context) {}

Task<std::vector<std::shared_ptr<RecordT03>>> RecordT03Repository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&RecordT03::RecordFlag>() == flag);
    co_return co_await query.ToListAsync();
}

Task<MergeResult<RecordT03Model>>
RecordT03Repository::MergeIncomingAsync(std::vector<std::shared_ptr<RecordT03>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<RecordT03>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
