#include "platform/orm/Migrations.h"

#include "platform/orm/Connection.h"

#include <algorithm>
#include <set>

namespace platform::orm {
namespace {

std::string Quoted(std::string_view name) { return '"' + std::string(name) + '"'; }

// The SQLite type of each value type (see Value for the stored forms).
const char* StoreType(ValueType type) {
    switch (type) {
    case ValueType::Bool:
    case ValueType::Int: return "INTEGER";
    case ValueType::Binary: return "BLOB";
    default: return "TEXT";
    }
}

std::string ColumnSql(const ColumnSpec& column) {
    return Quoted(column.Name) + " " + StoreType(column.Type) + (column.Nullable ? " NULL" : " NOT NULL");
}

} // namespace

void MigrationBuilder::CreateTable(std::string_view table, const std::vector<ColumnSpec>& columns,
                                   const std::vector<ForeignKeyDef>& foreignKeys) {
    std::string sql = "CREATE TABLE " + Quoted(table) + " (";
    for (const auto& column : columns) sql += ColumnSql(column) + ", ";
    sql += "CONSTRAINT " + Quoted("PK_" + std::string(table)) + " PRIMARY KEY (" + Quoted(columns.front().Name) + ")";
    for (const auto& key : foreignKeys) {
        sql += ", CONSTRAINT " + Quoted("FK_" + std::string(table) + "_" + std::string(key.PrincipalTable) + "_" +
                                        std::string(key.Column)) +
               " FOREIGN KEY (" + Quoted(key.Column) + ") REFERENCES " + Quoted(key.PrincipalTable) + " (\"Id\")" +
               (key.OnDelete == DeleteRule::Cascade ? " ON DELETE CASCADE" : " ON DELETE RESTRICT");
    }
    statements_.push_back(sql + ")");
}

void MigrationBuilder::CreateIndex(std::string_view name, std::string_view table, std::string_view column,
                                   bool unique) {
    statements_.push_back(std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + Quoted(name) + " ON " +
                          Quoted(table) + " (" + Quoted(column) + ")");
}

void MigrationBuilder::DropTable(std::string_view table) { statements_.push_back("DROP TABLE " + Quoted(table)); }

void MigrationBuilder::AddColumn(std::string_view table, const ColumnSpec& column) {
    statements_.push_back("ALTER TABLE " + Quoted(table) + " ADD COLUMN " + ColumnSql(column));
}

void MigrationBuilder::DropColumn(std::string_view table, std::string_view column) {
    statements_.push_back("ALTER TABLE " + Quoted(table) + " DROP COLUMN " + Quoted(column));
}

std::vector<std::string> Migrator::AppliedMigrations(Connection& connection) {
    std::vector<std::string> applied;
    connection.Query("SELECT \"MigrationId\" FROM " + Quoted(HistoryTable) + " ORDER BY \"MigrationId\"", {},
                     [&](const RowReader& row) { applied.push_back(std::get<std::string>(row.Get(0).Get())); });
    return applied;
}

namespace {

// Whether the history records every one of the migrations, in one query (the
// check of every data call on an up-to-date file); false when the file has no
// history yet.
bool AllRecorded(Connection& connection, std::span<const Migration* const> migrations) {
    if (migrations.empty()) return false;
    std::string sql = "SELECT COUNT(*) FROM " + Quoted(Migrator::HistoryTable) + " WHERE \"MigrationId\" IN (";
    std::vector<Value> ids;
    ids.reserve(migrations.size());
    for (const Migration* migration : migrations) {
        sql += ids.empty() ? "?" : ", ?";
        sql += std::to_string(ids.size() + 1);
        ids.emplace_back(std::string(migration->Id()));
    }
    sql += ")";
    long long recorded = 0;
    try {
        connection.Query(sql, ids, [&](const RowReader& row) { recorded = std::get<long long>(row.Get(0).Get()); });
    } catch (const std::exception&) {
        // No history table: a new file. The full check creates it, and
        // reports any other failure of the file when it meets it too.
        return false;
    }
    return recorded == static_cast<long long>(migrations.size());
}

} // namespace

int Migrator::Migrate(Connection& connection, std::span<const Migration* const> migrations) {
    std::string key;
    for (const Migration* migration : migrations) key.append(migration->Id()).push_back('\n');
    if (connection.KnowsSchemaCurrent(key)) return 0;
    if (AllRecorded(connection, migrations)) {
        connection.RememberSchemaCurrent(std::move(key));
        return 0;
    }
    // Creating the history table when it exists already writes nothing.
    connection.Execute("CREATE TABLE IF NOT EXISTS " + Quoted(HistoryTable) +
                       " (\"MigrationId\" TEXT NOT NULL CONSTRAINT \"PK_MigrationHistory\" PRIMARY KEY)");
    const auto appliedList = AppliedMigrations(connection);
    std::set<std::string, std::less<>> applied(appliedList.begin(), appliedList.end());

    std::vector<const Migration*> ordered(migrations.begin(), migrations.end());
    std::sort(ordered.begin(), ordered.end(), [](const Migration* a, const Migration* b) { return a->Id() < b->Id(); });

    int ran = 0;
    for (const Migration* migration : ordered) {
        if (applied.contains(migration->Id())) continue;
        // The write lock first, then a second look: another connection may
        // have applied this step meanwhile.
        connection.BeginImmediate();
        try {
            bool done = false;
            connection.Query("SELECT 1 FROM " + Quoted(HistoryTable) + " WHERE \"MigrationId\" = ?1",
                             {Value(std::string(migration->Id()))}, [&](const RowReader&) { done = true; });
            if (!done) {
                MigrationBuilder builder;
                migration->Up(builder);
                for (const auto& statement : builder.Statements()) connection.Execute(statement);
                connection.Execute("INSERT INTO " + Quoted(HistoryTable) + " (\"MigrationId\") VALUES (?1)",
                                   {Value(std::string(migration->Id()))});
                ++ran;
            }
            connection.Commit();
        } catch (...) {
            connection.Rollback();
            throw;
        }
    }
    return ran;
}

} // namespace platform::orm
