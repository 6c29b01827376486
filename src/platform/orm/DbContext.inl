// Template implementations of DbContext.h; included by it only.
#pragma once

namespace platform::orm {

namespace detail {
// The ORDER BY term of a column; decimals sort by a key that orders them by value.
std::string OrderTerm(std::string_view column, ValueType type, bool ascending);
} // namespace detail

template <Record R>
std::unique_ptr<detail::SetBase> DbSet<R>::Create(DbContext& context) {
    return std::make_unique<DbSet<R>>(context);
}

template <Record R>
void DbSet<R>::Track(const std::shared_ptr<R>& record, EntityState state) {
    entries_.insert_or_assign(record->Id, Entry{record, state, ++sequence_});
}

template <Record R>
void DbSet<R>::Add(const std::shared_ptr<R>& record) {
    if (!record) throw core::ArgumentNullException("record");
    if (record->Id.IsEmpty()) record->Id = core::Guid::NewGuid();
    if (Entry* entry = Lookup(record->Id)) {
        if (entry->record != record) detail::ThrowAlreadyTracked(Table<R>::Def().Name, record->Id);
        // Adding a record marked deleted keeps the row: it only changes it.
        if (entry->state == EntityState::Deleted) entry->state = EntityState::Modified;
    } else {
        Track(record, EntityState::Added);
    }
    for (const auto& navigation : Table<R>::Def().Navigations) navigation.Attach(context_, *record);
}

template <Record R>
void DbSet<R>::Update(const std::shared_ptr<R>& record) {
    if (!record) throw core::ArgumentNullException("record");
    if (Entry* entry = Lookup(record->Id)) {
        if (entry->record != record) detail::ThrowAlreadyTracked(Table<R>::Def().Name, record->Id);
        if (entry->state != EntityState::Added) entry->state = EntityState::Modified;
        return;
    }
    Track(record, EntityState::Modified);
}

template <Record R>
void DbSet<R>::Remove(const std::shared_ptr<R>& record) {
    if (!record) throw core::ArgumentNullException("record");
    if (Entry* entry = Lookup(record->Id)) {
        if (entry->record != record) detail::ThrowAlreadyTracked(Table<R>::Def().Name, record->Id);
        if (entry->state == EntityState::Added) entries_.erase(record->Id);
        else entry->state = EntityState::Deleted;
        return;
    }
    Track(record, EntityState::Deleted);
}

template <Record R>
std::optional<EntityState> DbSet<R>::StateOf(const R& record) const {
    auto it = entries_.find(record.Id);
    if (it == entries_.end() || it->second.record.get() != &record) return std::nullopt;
    return it->second.state;
}

template <Record R>
std::shared_ptr<R> DbSet<R>::Find(const core::Guid& key) {
    if (Entry* entry = Lookup(key)) return entry->record;
    auto rows = Select("\"Id\" = ?1", {Value(key)}, {}, true, 1);
    return rows.empty() ? nullptr : rows.front();
}

template <Record R>
orm::Query<R> DbSet<R>::Query() {
    return orm::Query<R>(context_);
}

template <Record R>
orm::Query<R> DbSet<R>::Where(Predicate<R> predicate) {
    auto query = orm::Query<R>(context_);
    query.Where(predicate);
    return query;
}

template <Record R>
std::vector<std::shared_ptr<R>> DbSet<R>::Select(const std::string& where, const std::vector<Value>& parameters,
                                                 const std::string& orderBy, bool tracking, int limit) {
    const auto& def = Table<R>::Def();
    std::string sql = detail::TableSql<R>::Get().select;
    if (!where.empty()) sql.append(" WHERE ").append(where);
    if (!orderBy.empty()) sql.append(" ORDER BY ").append(orderBy);
    if (limit >= 0) sql.append(" LIMIT ").append(std::to_string(limit));

    std::vector<std::shared_ptr<R>> rows;
    // Records read now are tracked after the last row: the rows of one query
    // have distinct keys, and the map then grows once.
    std::vector<std::size_t> readNow;
    context_.GetConnection().Query(sql, parameters, [&](const RowReader& row) {
        const core::Guid key = ColumnTraits<core::Guid>::Read(row, 0);
        if (tracking) {
            if (Entry* entry = Lookup(key)) {
                // The tracked record wins over what the row holds, as the
                // context's view of it may carry unsaved changes.
                rows.push_back(entry->record);
                return;
            }
            readNow.push_back(rows.size());
        }
        auto record = std::make_shared<R>();
        // The key column is read already.
        record->Id = key;
        for (std::size_t i = 1; i < def.Columns.size(); ++i) def.Columns[i].Read(*record, row, static_cast<int>(i));
        rows.push_back(std::move(record));
    });
    entries_.reserve(entries_.size() + readNow.size());
    for (std::size_t i : readNow) Track(rows[i], EntityState::Unchanged);
    return rows;
}

template <Record R>
void DbSet<R>::ReadRows(const std::function<void(const RowReader&)>& onRow) {
    context_.GetConnection().Query(detail::TableSql<R>::Get().select, {}, onRow);
}

template <Record R>
void DbSet<R>::PrepareSave(DbContext&) {
    // Added records may have been given navigations after they were added;
    // their foreign keys follow the navigations. A changed record keeps the
    // foreign keys it holds: a navigation loaded before the key was changed
    // must not write the old key back.
    std::vector<std::shared_ptr<R>> added;
    for (auto& [key, entry] : entries_)
        if (entry.state == EntityState::Added) added.push_back(entry.record);
    for (const auto& record : added)
        for (const auto& navigation : Table<R>::Def().Navigations) {
            navigation.Attach(context_, *record);
            if (navigation.SyncForeignKey) navigation.SyncForeignKey(*record);
        }
}

template <Record R>
int DbSet<R>::SaveInsertsAndUpdates(Connection& connection) {
    std::vector<const Entry*> added, modified;
    for (const auto& [key, entry] : entries_) {
        if (entry.state == EntityState::Added) added.push_back(&entry);
        else if (entry.state == EntityState::Modified) modified.push_back(&entry);
    }
    auto bySequence = [](const Entry* a, const Entry* b) { return a->sequence < b->sequence; };
    std::sort(added.begin(), added.end(), bySequence);
    std::sort(modified.begin(), modified.end(), bySequence);

    const auto& sql = detail::TableSql<R>::Get();
    int written = 0;
    for (const Entry* entry : added) written += connection.Execute(sql.insert, detail::RowValues(*entry->record));
    for (const Entry* entry : modified) written += connection.Execute(sql.update, detail::RowValues(*entry->record));
    return written;
}

template <Record R>
int DbSet<R>::SaveDeletes(Connection& connection) {
    std::vector<const Entry*> deleted;
    for (const auto& [key, entry] : entries_)
        if (entry.state == EntityState::Deleted) deleted.push_back(&entry);
    std::sort(deleted.begin(), deleted.end(), [](const Entry* a, const Entry* b) { return a->sequence < b->sequence; });
    int written = 0;
    for (const Entry* entry : deleted)
        written += connection.Execute(detail::TableSql<R>::Get().remove, {Value(entry->record->Id)});
    return written;
}

template <Record R>
void DbSet<R>::AcceptChanges() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.state == EntityState::Deleted) {
            it = entries_.erase(it);
        } else {
            it->second.state = EntityState::Unchanged;
            ++it;
        }
    }
}

template <Record R>
void DbSet<R>::ReleaseCycles() {
    for (auto& [key, entry] : entries_)
        for (const auto& navigation : Table<R>::Def().Navigations)
            if (navigation.ReleaseCycles) navigation.ReleaseCycles(*entry.record);
}

template <Record R>
template <auto Member>
Query<R>& Query<R>::Order(bool ascending, bool first) {
    static_assert(std::is_same_v<RecordOf<Member>, R>, "a column of this table");
    auto column = Col<Member>();
    const auto* def = Table<R>::Def().FindColumnByName(column.Name());
    if (first) orderBy_.clear();
    if (!orderBy_.empty()) orderBy_ += ", ";
    orderBy_ += detail::OrderTerm(column.Name(), def->Type, ascending);
    return *this;
}

template <Record R>
std::string Query<R>::WhereSql(std::vector<Value>& parameters) const {
    if (predicate_.IsTrue()) return {};
    std::string sql;
    detail::AppendSql(predicate_.Node(), sql, parameters);
    return sql;
}

template <Record R>
std::vector<std::shared_ptr<R>> Query<R>::Run(int limit) {
    std::vector<Value> parameters;
    const std::string where = WhereSql(parameters);
    auto rows = context_.template Set<R>().Select(where, parameters, orderBy_, tracking_, limit);
    for (const auto* navigation : includes_) navigation->Load(context_, rows, tracking_);
    return rows;
}

template <Record R>
int Query<R>::Count() {
    std::vector<Value> parameters;
    std::string sql = "SELECT COUNT(*) FROM \"" + std::string(Table<R>::Def().Name) + "\"";
    const std::string where = WhereSql(parameters);
    if (!where.empty()) sql += " WHERE " + where;
    int count = 0;
    context_.GetConnection().Query(sql, parameters, [&](const RowReader& row) {
        count = static_cast<int>(std::get<long long>(row.Get(0).Get()));
    });
    return count;
}

} // namespace platform::orm
