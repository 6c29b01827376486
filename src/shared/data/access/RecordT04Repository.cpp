#include "shared/data/access/RecordT04Repository.h"

#include "shared/app/AppResources.h"
#include "shared/data/RecordKind.h"

namespace kelo {

using platform::async::Task;
using platform::orm::Col;
using platform::orm::ColumnRef;
using platform::orm::Predicate;

namespace {

// Equal texts, a missing text being equal to a missing one only.
Predicate<RecordT04> SameText(const ColumnRef<RecordT04, Text>& column, const Text& value) {
    return value ? column == *value : column.IsNull();
}

} // namespace

RecordT04Repository::RecordT04Repository(AppDbContext& context) : RecordRepository(context) {}

Task<std::vector<std::shared_ptr<RecordT04>>> RecordT04Repository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&RecordT04::RecordFlag>() == flag);
    co_return co_await query.ToListAsync();
}

Task<std::vector<RecordCountItem>> RecordT04Repository::GetDependentCountsAsync(Guid id) {
    std::vector<RecordCountItem> items;
    auto query = Context().RecordT13().Where(Col<&RecordT13::RecordT04Id>() == id);
    const int count = co_await query.CountAsync();
    items.push_back(RecordCountItem{AppResources::RecordT04LinkedRecordsText(), count});
    co_return items;
}

Task<> RecordT04Repository::AddAsync(std::shared_ptr<RecordT04> record) {
    if (!record) throw platform::core::ArgumentNullException("record");
    auto query = Records().Where(SameText(Col<&RecordT04::Name>(), record->Name) &&
                                 SameText(Col<&RecordT04::Detail8>(), record->Detail8));
    if (co_await query.CountAsync() == 0) co_await RecordRepository::AddAsync(std::move(record));
}

Task<MergeResult<RecordT04Model>>
RecordT04Repository::MergeIncomingAsync(std::vector<std::shared_ptr<RecordT04>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<RecordT04>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
