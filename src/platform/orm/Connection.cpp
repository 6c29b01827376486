#include "platform/orm/Connection.h"

#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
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
std::u16string Folded(std::string_view text) {
    icu::UnicodeString s =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(s, status);
        if (U_SUCCESS(status)) s = std::move(composed);
    }
    s.foldCase();
    return std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<std::size_t>(s.length()));
}

// The searched-for text of a comparison, folded. The text is the same for
// every row of a run (a bound value), so it is folded once and kept with the
// statement, which drops it when the value changes or the statement is reset.
struct FoldedNeedle {
    std::u16string folded;
    // The folded text in bytes, when it is plain ASCII.
    std::optional<std::string> ascii;
};

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string_view TextOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// Whether the text contains (or starts with) the needle, both folded. Plain
// ASCII text folds to itself with A-Z lowered and is its own NFC form, so it
// is compared in place: most stored texts are ASCII, and folding each one
// through ICU was most of a search's time. Such text can only contain a
// needle whose folded form is ASCII too ("ß" folds to "ss", "K" to "k").
bool Matches(std::string_view text, const FoldedNeedle& needle, bool prefixOnly) {
    if (!IsAscii(text)) {
        const auto folded = Folded(text);
        return prefixOnly ? folded.starts_with(needle.folded) : folded.find(needle.folded) != std::u16string::npos;
    }
    if (!needle.ascii) return false;
    const std::string_view wanted = *needle.ascii;
    if (wanted.empty()) return true;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto same = [&](char stored, char folded) { return lower(stored) == folded; };
    if (prefixOnly) {
        const auto start = text.substr(0, wanted.size());
        return start.size() == wanted.size() && std::equal(start.begin(), start.end(), wanted.begin(), same);
    }
    return std::search(text.begin(), text.end(), wanted.begin(), wanted.end(), same) != text.end();
}

// Runs the comparison of the first argument with the second; false when either is null.
void CompareIgnoringCase(sqlite3_context* context, sqlite3_value** arguments, bool prefixOnly) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto* kept = static_cast<const FoldedNeedle*>(sqlite3_get_auxdata(context, 1));
    std::unique_ptr<FoldedNeedle> made;
    if (!kept) {
        made = std::make_unique<FoldedNeedle>();
        made->folded = Folded(TextOf(arguments[1]));
        if (std::all_of(made->folded.begin(), made->folded.end(), [](char16_t c) { return c < 0x80; }))
            made->ascii = std::string(made->folded.begin(), made->folded.end());
        kept = made.get();
    }
    sqlite3_result_int(context, Matches(TextOf(arguments[0]), *kept, prefixOnly) ? 1 : 0);
    // Last: SQLite may free what it is given before this returns.
    if (made)
        sqlite3_set_auxdata(context, 1, made.release(), [](void* p) { delete static_cast<FoldedNeedle*>(p); });
}

void ContainsIgnoreCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    CompareIgnoringCase(context, arguments, false);
}

void StartsWithIgnoreCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    CompareIgnoringCase(context, arguments, true);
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

// One prepared statement, run through SQLite's own calls: SQLiteCpp's
// statement takes a reference to itself for every column it reads, which
// costs more than the read. Failures raise SQLiteCpp's exception all the same.
class Prepared {
public:
    Prepared(sqlite3* database, const std::string& sql) : database_(database) {
        const int result = sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()) + 1, &statement_,
                                              nullptr);
        if (result != SQLITE_OK) throw SQLite::Exception(database, result);
    }
    ~Prepared() { sqlite3_finalize(statement_); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    sqlite3_stmt* Get() const { return statement_; }
    int ParameterCount() const { return sqlite3_bind_parameter_count(statement_); }
    bool Writes() const { return !sqlite3_stmt_readonly(statement_); }

    // A run that failed leaves its error in the statement, and it was
    // reported when it happened; the reset's result repeats it.
    void Reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    void Bind(int index, const Value& value) {
        const int result = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) return sqlite3_bind_null(statement_, index);
                else if constexpr (std::is_same_v<T, long long>) return sqlite3_bind_int64(statement_, index, v);
                // The values outlive the run, so SQLite need not copy them.
                else if constexpr (std::is_same_v<T, std::string>)
                    return sqlite3_bind_text(statement_, index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                else {
                    // SQLite binds NULL for a null data pointer, which an empty
                    // vector may have; an empty blob must stay an empty blob.
                    static const std::uint8_t none = 0;
                    return sqlite3_bind_blob(statement_, index, v.empty() ? &none : v.data(),
                                             static_cast<int>(v.size()), SQLITE_STATIC);
                }
            },
            value.Get());
        if (result != SQLITE_OK) throw SQLite::Exception(database_, result);
    }

    // The next row: true for a row, false at the end.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw SQLite::Exception(database_, result);
    }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

// The current row of a statement. Each column's value is fetched once per
// row: every sqlite3_column_* call takes the connection's mutex, and a text
// column would take it three times (type, text, length). The value is
// SQLite's unprotected one, which is safe here because a connection has one
// user at a time (see Connection::Take).
class StatementRow final : public RowReader {
public:
    explicit StatementRow(const Prepared& statement)
        : statement_(statement.Get()), columns_(sqlite3_column_count(statement_)) {}
    int ColumnCount() const override { return columns_; }

    // Called after every step: the values fetched belong to the previous row.
    void NextRow() { std::fill_n(values_.begin(), std::min(columns_, Cached), nullptr); }

    StoredKind KindAt(int column) const override {
        switch (sqlite3_value_type(ValueAt(column))) {
        case SQLITE_NULL: return StoredKind::Null;
        case SQLITE_INTEGER: return StoredKind::Integer;
        case SQLITE_FLOAT: return StoredKind::Float;
        case SQLITE_BLOB: return StoredKind::Blob;
        default: return StoredKind::Text;
        }
    }
    long long IntegerAt(int column) const override { return sqlite3_value_int64(ValueAt(column)); }
    // Text, then its length, as SQLite asks.
    std::string_view TextAt(int column) const override {
        sqlite3_value* value = ValueAt(column);
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
    }
    std::span<const std::uint8_t> BytesAt(int column) const override {
        sqlite3_value* value = ValueAt(column);
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
        return {bytes, static_cast<std::size_t>(sqlite3_value_bytes(value))};
    }

    Value Get(int column) const override {
        switch (KindAt(column)) {
        case StoredKind::Null: return {};
        case StoredKind::Integer: return Value(Value::Storage(IntegerAt(column)));
        case StoredKind::Blob: {
            const auto bytes = BytesAt(column);
            return Value(Value::Storage(Blob(bytes.begin(), bytes.end())));
        }
        case StoredKind::Float:
            throw core::InvalidCastException("A floating-point value was stored where none is expected");
        case StoredKind::Text: break;
        }
        return Value(Value::Storage(std::string(TextAt(column))));
    }

private:
    sqlite3_value* ValueAt(int column) const {
        // Beyond the cached columns, and out of range (which reads as null), uncached.
        if (column < 0 || column >= std::min(columns_, Cached)) return sqlite3_column_value(statement_, column);
        sqlite3_value*& value = values_[static_cast<std::size_t>(column)];
        if (!value) value = sqlite3_column_value(statement_, column);
        return value;
    }

    // Enough for the widest table, without an allocation per query.
    static constexpr int Cached = 32;

    sqlite3_stmt* statement_;
    int columns_;
    mutable std::array<sqlite3_value*, Cached> values_{};
};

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

// Counts the statements run that may have written, on every connection:
// what a connection knows of the file's schema holds while this is unchanged.
std::atomic<unsigned long long> writesInProcess{0};

void NoteWrite(const Prepared& statement) {
    if (statement.Writes()) ++writesInProcess;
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

    Prepared& Prepare(std::string_view sql, const std::vector<Value>& parameters) {
        auto it = statements.find(sql);
        if (it == statements.end())
            it = statements
                     .emplace(std::string(sql),
                              std::make_unique<Prepared>(database.getHandle(), NumberedParameters(sql)))
                     .first;
        Prepared& statement = *it->second;
        statement.Reset();
        if (static_cast<std::size_t>(statement.ParameterCount()) != parameters.size())
            throw core::ArgumentException("The command has " + std::to_string(statement.ParameterCount()) +
                                              " parameters but " + std::to_string(parameters.size()) +
                                              " values were given",
                                          "parameters");
        for (std::size_t i = 0; i < parameters.size(); ++i) statement.Bind(static_cast<int>(i) + 1, parameters[i]);
        return statement;
    }

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    SQLite::Database database;
    std::optional<FileIdentity> file;
    std::string schemaCurrentFor;
    unsigned long long schemaCurrentAtWrites = 0;
    std::unordered_map<std::string, std::unique_ptr<Prepared>, Hash, std::equal_to<>> statements;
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

void Connection::Copy(const std::filesystem::path& source, const std::filesystem::path& target) {
    // Opening would make an empty file there, and the copy would empty the target.
    if (!IdentityOf(source))
        throw core::ArgumentException("There is no database file at '" + source.string() + "'", "source");
    auto from = Take(source);
    auto to = Take(target);
    sqlite3* destination = to->impl_->database.getHandle();
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", from->impl_->database.getHandle(), "main");
    if (!backup) throw SQLite::Exception(destination, sqlite3_errcode(destination));
    const int copied = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    // The target's schema may differ from what its kept connections knew.
    ++writesInProcess;
    if (copied != SQLITE_DONE) throw SQLite::Exception(destination, copied);
    if (finished != SQLITE_OK) throw SQLite::Exception(destination, finished);
    GiveBack(std::move(from));
    GiveBack(std::move(to));
}

Connection::Connection(const std::filesystem::path& path) : path_(path) {
    if (path.empty()) throw core::ArgumentException("The database path is empty", "path");
    impl_ = std::make_unique<Impl>(path);
    auto& db = impl_->database;
    db.setBusyTimeout(5000);
    // Write-ahead logging, a setting the file keeps (a file of the rollback
    // journal switches at its next opening): a commit syncs the log once,
    // where the rollback journal synced itself twice, its folder and the
    // file; and readers and the writer on other connections do not wait for
    // each other. With full syncs every commit outlasts a power cut.
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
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
    Prepared& statement = impl_->Prepare(sql, parameters);
    NoteWrite(statement);
    bool row = false;
    try {
        row = statement.Step();
    } catch (...) {
        statement.Reset();
        throw;
    }
    statement.Reset();
    if (row) throw SQLite::Exception("A command yielded rows; run it as a query");
    return sqlite3_changes(impl_->database.getHandle());
}

void Connection::Query(std::string_view sql, const std::vector<Value>& parameters,
                       const std::function<void(const RowReader&)>& onRow) {
    Prepared& statement = impl_->Prepare(sql, parameters);
    NoteWrite(statement);
    StatementRow row(statement);
    try {
        while (statement.Step()) {
            row.NextRow();
            onRow(row);
        }
    } catch (...) {
        statement.Reset();
        throw;
    }
    statement.Reset();
}

void Connection::ExecuteScript(std::string_view sql) {
    ++writesInProcess;
    impl_->database.exec(std::string(sql));
}

bool Connection::KnowsSchemaCurrent(std::string_view key) const {
    return !impl_->schemaCurrentFor.empty() && impl_->schemaCurrentFor == key &&
           impl_->schemaCurrentAtWrites == writesInProcess;
}

void Connection::RememberSchemaCurrent(std::string key) {
    impl_->schemaCurrentFor = std::move(key);
    impl_->schemaCurrentAtWrites = writesInProcess;
}

void Connection::BeginImmediate() { impl_->database.exec("BEGIN IMMEDIATE"); }
void Connection::Commit() { impl_->database.exec("COMMIT"); }
void Connection::Rollback() {
    if (InTransaction()) impl_->database.exec("ROLLBACK");
}
bool Connection::InTransaction() const { return sqlite3_get_autocommit(impl_->database.getHandle()) == 0; }

} // namespace platform::orm
