#pragma once

#include "platform/async/Task.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Expr.h"
#include "platform/orm/Model.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::orm {

enum class EntityState { Unchanged, Added, Modified, Deleted };

class DbContext;

namespace detail {

[[noreturn]] void ThrowAlreadyTracked(std::string_view table, const core::Guid& key);
[[noreturn]] void ThrowDisposed();

// The untyped face of a record set, through which the context saves.
class SetBase {
public:
    virtual ~SetBase() = default;
    virtual int SaveOrder() const = 0;
    virtual void PrepareSave(DbContext& context) = 0;
    virtual int SaveInsertsAndUpdates(Connection& connection) = 0;
    virtual int SaveDeletes(Connection& connection) = 0;
    virtual void AcceptChanges() = 0;
    virtual void ReleaseCycles() = 0;
};

std::size_t NextSetIndex();
template <class R>
std::size_t SetIndex() {
    static const std::size_t index = NextSetIndex();
    return index;
}

// SQL texts of a table, built once per table.
template <class R>
struct TableSql {
    std::string selectColumns; // "Id", "Name", …
    std::string select;        // SELECT of every column FROM the table
    std::string insert;
    std::string update;
    std::string remove;

    static const TableSql& Get() {
        static const TableSql sql = Build();
        return sql;
    }

private:
    static TableSql Build() {
        const auto& def = Table<R>::Def();
        TableSql sql;
        std::string placeholders, assignments;
        for (std::size_t i = 0; i < def.Columns.size(); ++i) {
            const auto quoted = '"' + std::string(def.Columns[i].Name) + '"';
            if (i) {
                sql.selectColumns += ", ";
                placeholders += ", ";
            }
            sql.selectColumns += quoted;
            placeholders += '?' + std::to_string(i + 1);
            if (i) {
                if (!assignments.empty()) assignments += ", ";
                assignments += quoted + " = ?" + std::to_string(i + 1);
            }
        }
        const auto table = '"' + std::string(def.Name) + '"';
        sql.select = "SELECT " + sql.selectColumns + " FROM " + table;
        sql.insert = "INSERT INTO " + table + " (" + sql.selectColumns + ") VALUES (" + placeholders + ")";
        sql.update = "UPDATE " + table + " SET " + assignments + " WHERE \"Id\" = ?1";
        sql.remove = "DELETE FROM " + table + " WHERE \"Id\" = ?1";
        return sql;
    }
};

template <class R>
std::vector<Value> RowValues(const R& record) {
    const auto& columns = Table<R>::Def().Columns;
    std::vector<Value> values;
    values.reserve(columns.size());
    for (const auto& column : columns) values.push_back(column.Get(record));
    return values;
}

} // namespace detail

template <Record R>
class Query;

// The records of one table as one context sees them: the rows it tracks
// (with their state) and the way to read more.
template <Record R>
class DbSet final : public detail::SetBase {
public:
    explicit DbSet(DbContext& context) : context_(context) {}
    // Out of line, so that a file using a set compiled elsewhere does not
    // compile the set's destructor and map as well.
    static std::unique_ptr<detail::SetBase> Create(DbContext& context);

    // Tracks the record as added; an empty key gets a new Guid now. The
    // records its navigations reach are added too, and the foreign keys set
    // from them. A different record tracked under the same key is an error.
    void Add(const std::shared_ptr<R>& record);
    void AddRange(const std::vector<std::shared_ptr<R>>& records) {
        for (const auto& record : records) Add(record);
    }
    async::Task<> AddAsync(std::shared_ptr<R> record) {
        Add(record);
        co_return;
    }
    async::Task<> AddRangeAsync(std::vector<std::shared_ptr<R>> records) {
        AddRange(records);
        co_return;
    }

    // Marks every column of the record changed, also for a record this
    // context never read. An added record stays added.
    void Update(const std::shared_ptr<R>& record);
    // Marks the record deleted; an added record is simply forgotten.
    void Remove(const std::shared_ptr<R>& record);
    void RemoveRange(const std::vector<std::shared_ptr<R>>& records) {
        for (const auto& record : records) Remove(record);
    }

    // The record with this key: a tracked one first (added ones included),
    // else read from the table and tracked; null when there is none.
    std::shared_ptr<R> Find(const core::Guid& key);
    // Completed when returned, without a coroutine frame of its own.
    async::Task<std::shared_ptr<R>> FindAsync(const core::Guid& key) {
        try {
            return async::Task<std::shared_ptr<R>>::FromResult(Find(key));
        } catch (...) {
            return async::Task<std::shared_ptr<R>>::FromException(std::current_exception());
        }
    }

    // The state of a tracked record, or nothing when it is not tracked.
    std::optional<EntityState> StateOf(const R& record) const;

    orm::Query<R> Query();
    // Shorthands for Query().Where(predicate).
    orm::Query<R> Where(Predicate<R> predicate);

    // Reads the rows matching the SQL condition. With tracking, rows already
    // tracked are returned as the tracked records, and the others become tracked.
    std::vector<std::shared_ptr<R>> Select(const std::string& where, const std::vector<Value>& parameters,
                                           const std::string& orderBy, bool tracking, int limit);

    // Runs the select of every column over the whole table and hands each
    // row to onRow, untracked, the columns in table order: for a caller that
    // reads only the columns it needs, or only some rows whole.
    void ReadRows(const std::function<void(const RowReader&)>& onRow);

    // SetBase
    int SaveOrder() const override { return Table<R>::Def().SaveOrder; }
    void PrepareSave(DbContext& context) override;
    int SaveInsertsAndUpdates(Connection& connection) override;
    int SaveDeletes(Connection& connection) override;
    void AcceptChanges() override;
    void ReleaseCycles() override;

private:
    struct Entry {
        std::shared_ptr<R> record;
        EntityState state;
        std::uint64_t sequence; // the order in which records were added
    };

    Entry* Lookup(const core::Guid& key) {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void Track(const std::shared_ptr<R>& record, EntityState state);

    DbContext& context_;
    std::unordered_map<core::Guid, Entry> entries_;
    std::uint64_t sequence_ = 0;
};

// Runs raw commands on the context's connection.
class DatabaseFacade {
public:
    explicit DatabaseFacade(DbContext& context) : context_(context) {}
    // Runs one parameterised command at once, outside the pending changes,
    // and yields the number of rows it changed.
    async::Task<int> ExecuteSqlRawAsync(std::string sql, std::vector<Value> parameters = {});
    int ExecuteSqlRaw(std::string_view sql, const std::vector<Value>& parameters = {});

private:
    DbContext& context_;
};

// One unit of database work: a connection, the record sets with the changes
// pending in them, and the save that writes those changes in one transaction.
class DbContext {
public:
    // With a connection of its own for its lifetime: one that an earlier
    // context gave back (see Connection::Take), or a new one.
    explicit DbContext(const std::filesystem::path& path);
    virtual ~DbContext();
    DbContext(const DbContext&) = delete;
    DbContext& operator=(const DbContext&) = delete;

    template <Record R>
    DbSet<R>& Set() {
        if (IsDisposed()) detail::ThrowDisposed();
        const std::size_t index = detail::SetIndex<R>();
        if (index >= sets_.size()) sets_.resize(index + 1);
        if (!sets_[index]) sets_[index] = DbSet<R>::Create(*this);
        return static_cast<DbSet<R>&>(*sets_[index]);
    }

    template <Record R>
    void Update(const std::shared_ptr<R>& record) { Set<R>().Update(record); }
    template <Record R>
    void Remove(const std::shared_ptr<R>& record) { Set<R>().Remove(record); }

    // Writes every pending change in one transaction, principals inserted
    // before their dependents and dependents deleted before their principals,
    // and yields the number of rows written. A failing save leaves the tables
    // and the pending changes as they were.
    int SaveChanges();
    async::Task<int> SaveChangesAsync() { co_return SaveChanges(); }

    // Queues a raw command for the next save, which runs it first, inside
    // its transaction: the command is written together with the pending
    // changes or not at all. It stays queued when that save fails, and is
    // dropped when no save comes before the context is disposed. Its count
    // of rows does not add to the save's.
    void ExecuteWithNextSave(std::string sql, std::vector<Value> parameters = {});

    DatabaseFacade& Database() { return database_; }
    Connection& GetConnection();

    // Gives the connection back (an unfinished transaction is rolled back)
    // and forgets the tracked records; any later use
    // fails with ObjectDisposedException. Records that navigate to each
    // other in both directions keep their collections; the dependents'
    // references back to them are cleared, so that neither keeps the other
    // alive.
    void Dispose();
    bool IsDisposed() const { return !connection_; }

private:
    struct QueuedCommand {
        std::string sql;
        std::vector<Value> parameters;
    };

    std::unique_ptr<Connection> connection_;
    std::vector<std::unique_ptr<detail::SetBase>> sets_;
    std::vector<QueuedCommand> commandsOfNextSave_;
    DatabaseFacade database_;
};

// A query on one table: a predicate, an ordering, the navigations to load
// with the rows, and whether the rows are tracked.
template <Record R>
class Query {
public:
    explicit Query(DbContext& context) : context_(context) {}

    // Adds a condition; several are combined with and.
    Query& Where(const Predicate<R>& predicate) {
        predicate_ = predicate_ && predicate;
        return *this;
    }
    template <auto Member>
    Query& OrderBy() { return Order<Member>(true, true); }
    template <auto Member>
    Query& OrderByDescending() { return Order<Member>(false, true); }
    template <auto Member>
    Query& ThenBy() { return Order<Member>(true, false); }
    template <auto Member>
    Query& ThenByDescending() { return Order<Member>(false, false); }

    // Loads a navigation with the rows: Include<&Maintenance::Vehicle>().
    template <auto Navigation>
    Query& Include() {
        static_assert(std::is_same_v<RecordOf<Navigation>, R>, "a navigation of this table");
        for (const auto& navigation : Table<R>::Def().Navigations)
            if (navigation.Tag == &detail::MemberTag<Navigation>) {
                includes_.push_back(&navigation);
                return *this;
            }
        detail::ThrowUnknownMember(Table<R>::Def().Name, "navigation");
    }

    // The rows are returned as new records, not tracked and not taken from the tracked ones.
    Query& AsNoTracking() {
        tracking_ = false;
        return *this;
    }

    std::vector<std::shared_ptr<R>> ToList() { return Run(-1); }
    std::shared_ptr<R> FirstOrDefault() {
        auto rows = Run(1);
        return rows.empty() ? nullptr : rows.front();
    }
    int Count();
    bool Any() { return Count() > 0; }

    async::Task<std::vector<std::shared_ptr<R>>> ToListAsync() { co_return ToList(); }
    async::Task<std::shared_ptr<R>> FirstOrDefaultAsync() { co_return FirstOrDefault(); }
    async::Task<int> CountAsync() { co_return Count(); }
    async::Task<bool> AnyAsync() { co_return Any(); }

private:
    template <auto Member>
    Query& Order(bool ascending, bool first);
    std::vector<std::shared_ptr<R>> Run(int limit);
    std::string WhereSql(std::vector<Value>& parameters) const;

    DbContext& context_;
    Predicate<R> predicate_;
    std::string orderBy_;
    std::vector<const NavigationDef<R>*> includes_;
    bool tracking_ = true;
};

} // namespace platform::orm

#include "platform/orm/DbContext.inl"
