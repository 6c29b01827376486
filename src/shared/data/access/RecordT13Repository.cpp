#include "shared/data/access/RecordT13Repository.h"

#include "shared/data/RecordKind.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

RecordT13Repository::RecordT13Repository(AppDbContext& context) : RecordRepository(context) {}

Task<std::vector<std::shared_ptr<RecordT13>>> RecordT13Repository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&RecordT13::RecordFlag>() == flag);
    query.Include<&RecordT13::RecordT04>().Include<&RecordT13::Vehicle>();
    co_return co_await query.ToListAsync();
}

Task<> RecordT13Repository::AddAsync(std::shared_ptr<RecordT13> record) {
    if (!record) throw platform::core::ArgumentNullException("record");
    auto query = Records().Where(Col<&RecordT13::VehicleId>() == record->VehicleId &&
                                 Col<&RecordT13::RecordT04Id>() == record->RecordT04Id);
    if (co_await query.CountAsync() == 0) co_await RecordRepository::AddAsync(std::move(record));
}

Task<MergeResult<RecordT13Model>>
RecordT13Repository::MergeIncomingAsync(std::vector<std::shared_ptr<RecordT13>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<RecordT13>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
