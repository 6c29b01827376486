#include "shared/data/access/RecordMerge.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace kelo::merge::detail {

using platform::core::Log;

void LogLeftOut(std::string_view kind, const Guid& id, std::string_view why) {
    Log::Warning(fmt::format("{} merge: left out the incoming record {}: {}", kind, id.ToString(), why));
}

void LogRepeatedKey(std::string_view kind, const Guid& id) {
    Log::Warning(fmt::format("{} merge: the key {} came more than once; the newest copy counts", kind, id.ToString()));
}

void LogUnreadableLocalStamp(std::string_view kind, const Guid& id) {
    Log::Warning(fmt::format("{} merge: the stamp of the local row {} cannot be read; its cloud copy replaces it", kind,
                             id.ToString()));
}

std::unordered_set<Guid> ReadKeys(platform::orm::DbContext& context, std::string_view table) {
    std::unordered_set<Guid> keys;
    context.GetConnection().Query(fmt::format("SELECT \"Id\" FROM \"{}\"", table), {},
                                  [&](const platform::orm::RowReader& row) {
                                      keys.insert(platform::orm::ColumnTraits<Guid>::FromValue(row.Get(0)));
                                  });
    return keys;
}

void ThrowBadTraits(std::string_view table, std::string_view column, std::string_view problem) {
    throw std::logic_error(fmt::format("Merge of {}: the column {} {}", table, column, problem));
}

} // namespace kelo::merge::detail
