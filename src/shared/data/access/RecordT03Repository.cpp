#include "shared/data/access/RecordT03Repository.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

namespace {

struct RecordT03Merge {
    using Record = RecordT03;
    using Model = RecordT03Model;
};

} // namespace

RecordT03Repository::RecordT03Repository(AppDbContext& context) : RecordRepository(context) {}

Task<std::vector<std::shared_ptr<RecordT03>>> RecordT03Repository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&RecordT03::RecordFlag>() == flag);
    co_return co_await query.ToListAsync();
}

Task<MergeResult<RecordT03Model>>
RecordT03Repository::MergeIncomingAsync(std::vector<std::shared_ptr<RecordT03>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordT03Merge>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
