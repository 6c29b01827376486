#include "platform/orm/Connection.h"

#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <sys/stat.h>

#include <cctype>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform::orm {
namespace {

// Unicode case folding, so that "STRASSE" finds "straße"'s folded form and
// "Ä" finds "ä", beyond what SQLite's ASCII-only LIKE does. Normalised to NFC
// first: "é" typed as one code point must find it stored as "e" + accent.
std::u16string Folded(const unsigned char* text, int bytes) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(reinterpret_cast<const char*>(text), bytes));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(s, status);
        if (U_SUCCESS(status)) s = std::move(composed);
    }
    s.foldCase();
    return std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<std::size_t>(s.length()));
}

void ContainsIgnoreCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto haystack = Folded(sqlite3_value_text(arguments[0]), sqlite3_value_bytes(arguments[0]));
    const auto needle = Folded(sqlite3_value_text(arguments[1]), sqlite3_value_bytes(arguments[1]));
    sqlite3_result_int(context, haystack.find(needle) != std::u16string::npos ? 1 : 0);
}

void StartsWithIgnoreCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto text = Folded(sqlite3_value_text(arguments[0]), sqlite3_value_bytes(arguments[0]));
    const auto prefix = Folded(sqlite3_value_text(arguments[1]), sqlite3_value_bytes(arguments[1]));
    sqlite3_result_int(context, text.starts_with(prefix) ? 1 : 0);
}

core::Decimal DecimalArgument(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return core::Decimal::Parse(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
}

// Decimals are stored as exact text; they compare by value (1.0 equals 1.00).
void DecimalCompare(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    try {
        const auto order = DecimalArgument(arguments[0]) <=> DecimalArgument(arguments[1]);
        sqlite3_result_int(context, order < 0 ? -1 : (order > 0 ? 1 : 0));
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// A text that sorts like the decimal's value: sign, then 29 integer digits
// and 28 fraction digits, the digits of negative values complemented.
void DecimalSortKey(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    try {
        const core::Decimal value = DecimalArgument(arguments[0]);
        std::string text = core::Decimal::Abs(value).ToString();
        const auto point = text.find('.');
        std::string integer = text.substr(0, point);
        std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
        std::string key = std::string(29 - integer.size(), '0') + integer + fraction + std::string(28 - fraction.size(), '0');
        const bool negative = value < core::Decimal(0);
        if (negative)
            for (char& c : key) c = static_cast<char>('9' - (c - '0'));
        key.insert(key.begin(), negative ? '0' : '1');
        sqlite3_result_text(context, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

class StatementRow final : public RowReader {
public:
    explicit StatementRow(SQLite::Statement& statement) : statement_(statement) {}
    int ColumnCount() const override { return statement_.getColumnCount(); }
    Value Get(int index) const override {
        SQLite::Column column = statement_.getColumn(index);
        switch (column.getType()) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return Value(Value::Storage(static_cast<long long>(column.getInt64())));
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const std::uint8_t*>(column.getBlob());
            return Value(Value::Storage(Blob(bytes, bytes + column.getBytes())));
        }
        case SQLITE_FLOAT:
            throw core::InvalidCastException("A floating-point value was stored where none is expected");
        default: {
            // Text and length, in that order: two calls where getString() makes
            // three, each taking the connection's mutex.
            const char* text = column.getText();
            return Value(Value::Storage(std::string(text, static_cast<std::size_t>(column.getBytes()))));
        }
        }
    }

private:
    SQLite::Statement& statement_;
};

void Bind(SQLite::Statement& statement, int index, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) statement.bind(index);
            else if constexpr (std::is_same_v<T, long long>) statement.bind(index, static_cast<int64_t>(v));
            else if constexpr (std::is_same_v<T, std::string>) statement.bindNoCopy(index, v);
            else {
                // SQLite binds NULL for a null data pointer, which an empty
                // vector may have; an empty blob must stay an empty blob.
                static const std::uint8_t none = 0;
                statement.bindNoCopy(index, v.empty() ? &none : v.data(), static_cast<int>(v.size()));
            }
        },
        value.Get());
}

} // namespace

// Commands may name their parameters @p0, @p1, …: they become the numbered
// parameters ?1, ?2, … so that @pN binds the N-th value wherever it stands.
// Quoted text is left alone.
std::string NumberedParameters(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '@' && i + 2 < sql.size() && sql[i + 1] == 'p' &&
                   std::isdigit(static_cast<unsigned char>(sql[i + 2]))) {
            std::size_t j = i + 2;
            long n = 0;
            while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j]))) n = n * 10 + (sql[j++] - '0');
            out += '?' + std::to_string(n + 1);
            i = j - 1;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

// Which file a path names now: a file deleted and made anew at the same path
// is another file, which a kept connection must not stand for.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

struct Connection::Impl {
    explicit Impl(const std::filesystem::path& path)
        : database(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX),
          file(IdentityOf(path)) {}

    // Ends every statement's run still under way, so that none holds the
    // file's read lock.
    void ResetStatements() {
        sqlite3* handle = database.getHandle();
        for (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr); statement;
             statement = sqlite3_next_stmt(handle, statement))
            if (sqlite3_stmt_busy(statement)) sqlite3_reset(statement);
    }

    SQLite::Statement& Prepare(std::string_view sql, const std::vector<Value>& parameters) {
        auto it = statements.find(sql);
        if (it == statements.end())
            it = statements
                     .emplace(std::string(sql),
                              std::make_unique<SQLite::Statement>(database, NumberedParameters(sql)))
                     .first;
        SQLite::Statement& statement = *it->second;
        // A run that failed leaves its error in the statement, and reset()
        // would throw it again; it was reported when it happened.
        statement.tryReset();
        statement.clearBindings();
        if (static_cast<std::size_t>(statement.getBindParameterCount()) != parameters.size())
            throw core::ArgumentException("The command has " + std::to_string(statement.getBindParameterCount()) +
                                              " parameters but " + std::to_string(parameters.size()) +
                                              " values were given",
                                          "parameters");
        for (std::size_t i = 0; i < parameters.size(); ++i) Bind(statement, static_cast<int>(i) + 1, parameters[i]);
        return statement;
    }

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    SQLite::Database database;
    std::optional<FileIdentity> file;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>, Hash, std::equal_to<>> statements;
};

// The connections given back, newest last. Process-wide, as the file is;
// a connection is in here or with one user, never both. The lock guards the
// list only: users on other threads (background uploads) may give back.
class Connection::Pool {
public:
    static std::unique_ptr<Connection> Take(const std::filesystem::path& path) {
        const auto file = IdentityOf(path);
        std::unique_ptr<Connection> kept;
        std::vector<std::unique_ptr<Connection>> stale;
        {
            const std::lock_guard lock(mutex_);
            for (auto it = idle_.begin(); it != idle_.end();) {
                if ((*it)->path_ != path) {
                    ++it;
                } else if (!kept && file && (*it)->impl_->file == file) {
                    kept = std::move(*it);
                    it = idle_.erase(it);
                } else if ((*it)->impl_->file != file) {
                    stale.push_back(std::move(*it));
                    it = idle_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Closed outside the lock; the new connection is opened outside it too.
        stale.clear();
        if (kept) return kept;
        return std::make_unique<Connection>(path);
    }

    static void GiveBack(std::unique_ptr<Connection> connection) {
        if (!connection || connection->InTransaction()) return;
        connection->impl_->ResetStatements();
        std::unique_ptr<Connection> evicted;
        {
            const std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
            if (idle_.size() > MaxIdle) {
                evicted = std::move(idle_.front());
                idle_.pop_front();
            }
        }
    }

private:
    // One file is the usual case; calls overlap rarely, and a few kept
    // connections cover that.
    static constexpr std::size_t MaxIdle = 4;

    static inline std::mutex mutex_;
    static inline std::deque<std::unique_ptr<Connection>> idle_;
};

std::unique_ptr<Connection> Connection::Take(const std::filesystem::path& path) { return Pool::Take(path); }

void Connection::GiveBack(std::unique_ptr<Connection> connection) { Pool::GiveBack(std::move(connection)); }

Connection::Connection(const std::filesystem::path& path) : path_(path) {
    if (path.empty()) throw core::ArgumentException("The database path is empty", "path");
    impl_ = std::make_unique<Impl>(path);
    auto& db = impl_->database;
    db.setBusyTimeout(5000);
    db.exec("PRAGMA foreign_keys = ON");
    db.createFunction("orm_contains_ci", 2, true, nullptr, &ContainsIgnoreCase);
    db.createFunction("orm_starts_with_ci", 2, true, nullptr, &StartsWithIgnoreCase);
    db.createFunction("orm_decimal_cmp", 2, true, nullptr, &DecimalCompare);
    db.createFunction("orm_decimal_key", 1, true, nullptr, &DecimalSortKey);
}

Connection::~Connection() {
    // Statements must go before the database they were prepared on.
    impl_->statements.clear();
}

int Connection::Execute(std::string_view sql, const std::vector<Value>& parameters) {
    SQLite::Statement& statement = impl_->Prepare(sql, parameters);
    int changed = 0;
    try {
        changed = statement.exec();
    } catch (...) {
        statement.tryReset();
        throw;
    }
    statement.reset();
    return changed;
}

void Connection::Query(std::string_view sql, const std::vector<Value>& parameters,
                       const std::function<void(const RowReader&)>& onRow) {
    SQLite::Statement& statement = impl_->Prepare(sql, parameters);
    StatementRow row(statement);
    try {
        while (statement.executeStep()) onRow(row);
    } catch (...) {
        statement.tryReset();
        throw;
    }
    statement.reset();
}

void Connection::ExecuteScript(std::string_view sql) { impl_->database.exec(std::string(sql)); }

void Connection::BeginImmediate() { impl_->database.exec("BEGIN IMMEDIATE"); }
void Connection::Commit() { impl_->database.exec("COMMIT"); }
void Connection::Rollback() {
    if (InTransaction()) impl_->database.exec("ROLLBACK");
}
bool Connection::InTransaction() const { return sqlite3_get_autocommit(impl_->database.getHandle()) == 0; }

} // namespace platform::orm
