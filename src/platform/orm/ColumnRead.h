#pragma once

#include "platform/orm/DbContext.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform::orm {

// Reads only the columns of the members (all of one table) from the rows
// matching the predicate, untracked and without navigations: new records
// with those members set and every other member at its default. For a reader
// that needs a few columns of many rows, such as the sums over a vehicle's
// expenses, where parsing every column and tracking every row costs most of
// the read. Such a record is not whole: it is never saved back.
template <auto First, auto... Members>
    requires(std::is_same_v<RecordOf<Members>, RecordOf<First>> && ...)
std::vector<std::shared_ptr<RecordOf<First>>> ReadColumns(DbContext& context, const Predicate<RecordOf<First>>& predicate) {
    using R = RecordOf<First>;
    const auto& def = Table<R>::Def();
    static const std::string select = [&def] {
        const std::array<const void*, 1 + sizeof...(Members)> tags{&detail::MemberTag<First>, &detail::MemberTag<Members>...};
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const ColumnDef<R>* column = def.FindColumn(tags[i]);
            if (!column) detail::ThrowUnknownMember(def.Name, "column");
            if (i) sql += ", ";
            sql.append("\"").append(column->Name).append("\"");
        }
        return sql.append(" FROM \"").append(def.Name).append("\"");
    }();
    std::string sql = select;
    std::vector<Value> parameters;
    if (!predicate.IsTrue()) {
        sql += " WHERE ";
        detail::AppendSql(predicate.Node(), sql, parameters);
    }
    std::vector<std::shared_ptr<R>> rows;
    context.GetConnection().Query(sql, parameters, [&rows](const RowReader& row) {
        auto record = std::make_shared<R>();
        int column = 0;
        record.get()->*First = ColumnTraits<MemberType<First>>::Read(row, column++);
        ((record.get()->*Members = ColumnTraits<MemberType<Members>>::Read(row, column++)), ...);
        rows.push_back(std::move(record));
    });
    return rows;
}

} // namespace platform::orm
