/*
 * Keeps record zones, records and the bytes of their assets in one PostgreSQL schema, and a folder
 * of local asset copies that the returned records point at. The public methods hand a lambda to
 * Impl::Call, which reuses the open connection or lets Connect open one, choose the schema,
 * migrate it and prune the folder. Statements go through Exec, and Throw turns a failure into a
 * cloud error or a request to run the batch again. Files do not take part in a transaction, so
 * Modify and DeleteZone collect the names of dropped copies and remove them only after the commit,
 * while copies made by a failed batch are removed at once.
 */
#include "platform/cloudkit/PostgresRecordStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/cloudkit/CloudError.h"
#include "platform/cloudkit/ServerLocation.h"
#include "platform/core/Errors.h"
#include "platform/core/Guid.h"

namespace platform::cloudkit::detail {

namespace fs = std::filesystem;

namespace {

// Every schema change of every database on the server waits for this lock,
// so that two programs starting together do not both create the tables.
constexpr const char* SchemaLockKey = "7308332064155336050";

// Migrations[i] brings a schema from version i to i + 1. Names sort byte by
// byte (COLLATE "C"), as in the SQLite store, so that the query cursors of
// both stores mean the same and do not depend on the server's locale.
constexpr const char* Migrations[] = {
    R"sql(
CREATE TABLE zones (
    zone_name text COLLATE "C" NOT NULL,
    owner_name text COLLATE "C" NOT NULL,
    PRIMARY KEY (zone_name, owner_name)
);
CREATE TABLE records (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    zone_name text COLLATE "C" NOT NULL,
    owner_name text COLLATE "C" NOT NULL,
    record_name text COLLATE "C" NOT NULL,
    record_type text COLLATE "C" NOT NULL,
    change_tag text NOT NULL,
    UNIQUE (zone_name, owner_name, record_name),
    FOREIGN KEY (zone_name, owner_name) REFERENCES zones ON DELETE CASCADE
);
CREATE INDEX records_by_type ON records (zone_name, owner_name, record_type, record_name);
CREATE TABLE record_values (
    record_id bigint NOT NULL REFERENCES records ON DELETE CASCADE,
    key text NOT NULL,
    kind smallint NOT NULL,
    number bigint,
    text text,
    ref_zone_name text,
    ref_owner_name text,
    PRIMARY KEY (record_id, key)
);
CREATE INDEX record_values_by_target ON record_values (ref_zone_name, ref_owner_name, text) WHERE kind = 4;
-- bytea rather than large objects: the bytes go with their record by the
-- foreign key (large objects would need unlinking by hand), and the files
-- are photos and documents, far below bytea's limit.
CREATE TABLE assets (
    name text PRIMARY KEY,
    record_id bigint NOT NULL REFERENCES records ON DELETE CASCADE,
    data bytea NOT NULL
);
CREATE INDEX assets_by_record ON assets (record_id);
)sql",
};
// PrepareSchema runs the steps up to SchemaVersion and stores that number, so the two must agree.
// A database never repeats a step below its stored version: a change to the tables needs a new
// entry at the end, since an edit to an old one would reach new databases only.
static_assert(std::size(Migrations) == PostgresRecordStore::SchemaVersion);

// Conflicting writers that the server resolved by aborting this transaction
// (a deadlock, a serialisation failure): the whole batch is tried again.
struct RetryTransaction : std::runtime_error {
    RetryTransaction() : std::runtime_error("The transaction met a concurrent writer") {}
};
// Counts the first try too: after the third failure Modify reports an error.
constexpr int BatchAttempts = 3;

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// One statement parameter. Texts go in binary form with their length, so
// that a text with a NUL byte is refused by the server rather than cut.
struct Param {
    std::string owned; // numbers and array literals, in the server's text form
    // Tells Exec which of the two sources to read. No pointer into owned is kept here, because a
    // short string holds its characters inside itself and they move when the Param is copied into
    // a vector.
    bool literal = false;
    const char* data = nullptr; // else: these bytes, or NULL when none
    int length = 0;

    // Borrows the bytes: the text has to stay alive and unchanged until Exec returns.
    static Param Text(std::string_view text) {
        Param param;
        // An empty view may carry a null pointer, which libpq would send as NULL. In Query, a NULL
        // name to start after would make the comparison match no row at all, where an empty text
        // matches from the beginning.
        param.data = text.data() ? text.data() : "";
        param.length = static_cast<int>(text.size());
        return param;
    }
    // The binary form of a bytea is its plain bytes, so nothing has to be escaped.
    static Param Bytes(const std::string& bytes) { return Text(bytes); }
    // Owns its text, so a temporary or a local may be passed. The server parses it as whatever
    // type the statement expects in that place.
    static Param Literal(std::string text) {
        Param param;
        param.owned = std::move(text);
        param.literal = true;
        return param;
    }
    // Digits suit smallint, integer and bigint columns alike; in binary form the width and byte
    // order would have to match the column exactly.
    static Param Number(std::int64_t value) { return Literal(std::to_string(value)); }
    static Param Null() { return Param{}; }
};

// A text array literal, every element quoted.
std::string TextArray(const std::vector<std::string>& items) {
    // The items a and b"c become {"a","b\"c"}, and no items become {}. The quotes keep commas,
    // braces and the word NULL inside an item from being read as array syntax.
    std::string literal = "{";
    for (const auto& item : items) {
        if (literal.size() > 1) literal += ',';
        literal += '"';
        for (char c : item) {
            if (c == '"' || c == '\\') literal += '\\';
            literal += c;
        }
        literal += '"';
    }
    return literal + "}";
}

// The items 7 and 12 become {7,12}; digits and a minus sign need no quotes.
std::string NumberArray(const std::vector<std::int64_t>& items) {
    std::string literal = "{";
    for (auto item : items) {
        if (literal.size() > 1) literal += ',';
        literal += std::to_string(item);
    }
    return literal + "}";
}

// libpq ends its messages with a line break, which would split the sentences these are put into.
std::string Trimmed(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// Goes by the length and not by a closing NUL, so that bytea data fetched in binary form comes
// back whole. A NULL column gives an empty string.
std::string Value(const PGresult* result, int row, int column) {
    return std::string(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
}

// For results in text form only, as it parses digits. NULL counts as 0, which lets Load read the
// number column before it knows the kind of the value.
std::int64_t NumberValue(const PGresult* result, int row, int column) {
    return PQgetisnull(result, row, column) ? 0 : std::stoll(PQgetvalue(result, row, column));
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read from the buffer and leave the stream's flags alone, so this catches a
    // file that could not be opened. An empty file gives an empty string and no error.
    if (!in.good() && !in.eof()) Fail(ErrorCode::InternalError, "Could not read the asset's file: " + path.string());
    return bytes;
}

} // namespace

// The connection and the answered counter are shared by all calls and are not guarded here, so
// calls on one store have to come one after another.
struct PostgresRecordStore::Impl {
    std::string uri;
    std::string schema;
    // Only a cache: the server holds the bytes, and DownloadMissing fetches a copy that is absent.
    fs::path assets;
    // Null until the first call, and again after a failure. Call takes null as the sign that the
    // connection was lost.
    std::unique_ptr<PGconn, decltype(&PQfinish)> connection{nullptr, &PQfinish};
    // Statements that went through in the current call.
    int answered = 0;

    // Leaves the connection null; the first call opens it.
    Impl(std::string serverUri, const std::string& name, fs::path assetCache)
        : uri(std::move(serverUri)), schema("kelo_cloud_" + name), assets(std::move(assetCache)) {
        ServerLocation::Check(uri);
        // The schema name is spliced into two statements: a word of ours only.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            throw core::ArgumentException("A cloud database name is a lower-case word", "name");
        }
    }

    // --- connection and statements ---

    [[noreturn]] void Unreachable(const std::string& reason) {
        // The reason must be a string of its own by now, because the text PQerrorMessage returns
        // belongs to the connection that is freed here.
        connection.reset();
        Fail(ErrorCode::AccountTemporarilyUnavailable, "The cloud server cannot be reached: " + Trimmed(reason));
    }

    PGconn& Connect() {
        // PQstatus only repeats what libpq last noticed and asks the server nothing. A connection
        // closed by the other side still looks good here until a statement fails on it, which is
        // the case Call provides for.
        if (connection && PQstatus(connection.get()) == CONNECTION_OK) return *connection;
        connection.reset();
        // The URI's own settings win over these defaults (libpq applies the
        // expanded dbname after the keywords before it). Keepalives find a
        // server whose network went away within about a minute, rather than
        // leaving a call waiting for hours.
        const char* keywords[] = {"connect_timeout",  "application_name",    "client_encoding", "keepalives_idle",
                                  "keepalives_interval", "keepalives_count", "dbname",          nullptr};
        // Paired with keywords by position, so both lists must change together. After 30 seconds
        // of silence come 3 probes 10 seconds apart, about 60 seconds in all.
        const char* values[] = {"10", "kelo", "UTF8", "30", "10", "3", uri.c_str(), nullptr};
        // The last argument makes libpq read dbname as a whole connection string rather than as a
        // plain name.
        connection.reset(PQconnectdbParams(keywords, values, 1));
        if (!connection) Unreachable("out of memory");
        if (PQstatus(connection.get()) != CONNECTION_OK) Unreachable(PQerrorMessage(connection.get()));
        // The server's notices (an index that already exists) are no news.
        PQsetNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
        // A connection on which any of these steps failed is thrown away. Otherwise the early
        // return above would hand it to the next call with the wrong search path or without
        // tables.
        try {
            // Has to come first, as the statements after it name their tables without a schema.
            // PostgreSQL accepts a path to a schema that does not exist yet, and false makes the
            // setting last for the session instead of the transaction.
            Exec("SELECT set_config('search_path', $1, false)", {Param::Text(schema)});
            PrepareSchema();
            PruneCopies();
        } catch (...) {
            connection.reset();
            throw;
        }
        return *connection;
    }

    // Takes a null result too, which libpq gives when it could not even send the statement; the
    // message then comes from the connection.
    [[noreturn]] void Throw(const PGresult* result) {
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const std::string sqlState = state ? state : "";
        const std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection.get());
        // Class 08 is the connection; 57P01-57P03 a server shutting down or
        // not yet started.
        if (PQstatus(connection.get()) != CONNECTION_OK || sqlState.starts_with("08") ||
            sqlState.starts_with("57P0")) {
            Unreachable(message);
        }
        // A serialisation failure and a deadlock. Modify catches this and runs its batch from the
        // start.
        if (sqlState == "40001" || sqlState == "40P01") throw RetryTransaction();
        // A record's zone deleted by another writer.
        if (sqlState == "23503") Fail(ErrorCode::ZoneNotFound);
        Fail(ErrorCode::InternalError, "The cloud server refused a request: " + Trimmed(message));
    }

    // Parameter types are left to the server to infer, which is why some statements carry casts
    // such as $1::bigint or $1::text[]. A resultFormat of 1 asks for all columns in binary form,
    // to be read with Value and not with NumberValue.
    ResultPtr Exec(const char* sql, const std::vector<Param>& params = {}, int resultFormat = 0) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const auto& param : params) {
            // These pointers lead into params, which outlives the request. A Param from Null has
            // no data and so becomes NULL.
            values.push_back(param.literal ? param.owned.c_str() : param.data);
            lengths.push_back(param.literal ? static_cast<int>(param.owned.size()) : param.length);
            formats.push_back(param.literal ? 0 : 1);
        }
        ResultPtr result(PQexecParams(connection.get(), sql, static_cast<int>(params.size()), nullptr, values.data(),
                                      lengths.data(), formats.data(), resultFormat),
                         &PQclear);
        const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Throw(result.get());
        // Counted only on success, and BEGIN counts as well: once a transaction is open, Call no
        // longer repeats the work.
        ++answered;
        return result;
    }

    // Runs one call of the store. A connection kept from an earlier call may
    // have been closed by the server since (a restart): when it fails before
    // any statement of the call went through, nothing happened, and the call
    // runs once more on a new connection.
    template <class Work>
    auto Call(Work&& work) {
        // Suppose the server restarted since the last call. The first statement fails with
        // answered at 0, Unreachable clears the connection, and the work runs again on a new one.
        // On a connection opened by this very call there is no second try.
        const bool kept = connection && PQstatus(connection.get()) == CONNECTION_OK;
        answered = 0;
        if (kept) {
            try {
                // The work may run twice, so whatever it fills outside itself must bear a second
                // start.
                return work();
            } catch (const CloudErrorException& error) {
                // Passes on everything but a lost connection on which nothing had been answered.
                // After an answered statement the server may already have changed something, so
                // repeating the work could apply it twice.
                if (error.Error().Code() != ErrorCode::AccountTemporarilyUnavailable || answered > 0 || connection)
                    throw;
            }
            answered = 0;
        }
        Connect();
        return work();
    }

    // Several statements without parameters (the migrations).
    void ExecScript(const std::string& sql) {
        // PQexec, since PQexecParams accepts a single command only. It returns the result of the
        // last command, so a script must not end in a SELECT. Without a BEGIN of its own, the
        // script joins the transaction PrepareSchema opened.
        ResultPtr result(PQexec(connection.get(), sql.c_str()), &PQclear);
        if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) Throw(result.get());
    }

    // Runs inside catch blocks, so it must neither throw nor replace the error on its way out; its
    // own result is dropped. With the connection gone there is nothing to send, because the server
    // ends the transaction with the session.
    void Rollback() noexcept {
        if (!connection || PQstatus(connection.get()) != CONNECTION_OK) return;
        PQclear(PQexec(connection.get(), "ROLLBACK"));
    }

    // Runs work in one transaction; rolls back when it throws.
    template <class Work>
    auto InTransaction(const char* begin, Work&& work) {
        // Outside the try block: if BEGIN fails, there is no transaction to roll back.
        Exec(begin);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
                work();
                Exec("COMMIT");
            } else {
                auto result = work();
                // The work must let the exception of a failed statement pass. PostgreSQL answers
                // COMMIT after a failed statement by rolling back, without an error, so a
                // swallowed failure would look like success.
                Exec("COMMIT");
                return result;
            }
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // A call that reads, on one consistent snapshot.
    template <class Work>
    auto Reading(Work&& work) {
        // A record is put together from several statements. Without the shared snapshot, a save
        // committed between them could pair an old change tag with new values. Call is on the
        // outside, so a second try begins a new transaction.
        return Call([&] { return InTransaction("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", work); });
    }

    void PrepareSchema() {
        Exec("BEGIN");
        try {
            // Taken before the version is read: a second program waits here and then finds the
            // tables made. The lock ends with the transaction, whether that commits or rolls back.
            Exec("SELECT pg_advisory_xact_lock($1::bigint)", {Param::Literal(SchemaLockKey)});
            const std::string quoted = "\"" + schema + "\"";
            // Identifiers cannot be sent as parameters, hence the spliced name, which the
            // constructor has limited to lower-case letters.
            ExecScript("CREATE SCHEMA IF NOT EXISTS " + quoted + "; CREATE TABLE IF NOT EXISTS " + quoted +
                       ".schema_version (version integer NOT NULL)");
            auto found = Exec("SELECT version FROM schema_version");
            // No row means a schema just created, which counts as version 0. Step 0 then runs and
            // a row with version 1 is inserted; the next connection finds 1 and runs no step.
            const int version = PQntuples(found.get()) == 0 ? 0 : static_cast<int>(NumberValue(found.get(), 0, 0));
            // Checked before any step, so that a program with an older idea of the tables does not
            // work on them.
            if (version > SchemaVersion) {
                Fail(ErrorCode::InternalError, "The cloud server's tables are of version " + std::to_string(version) +
                                                   ", made by a newer program; this one knows version " +
                                                   std::to_string(SchemaVersion) + ".");
            }
            // PostgreSQL undoes table changes on rollback too, so a step that fails leaves the
            // tables and the stored version as they were.
            for (int step = version; step < SchemaVersion; ++step) ExecScript(Migrations[step]);
            if (version == 0) {
                Exec("INSERT INTO schema_version (version) VALUES ($1)", {Param::Number(SchemaVersion)});
            } else if (version < SchemaVersion) {
                Exec("UPDATE schema_version SET version = $1", {Param::Number(SchemaVersion)});
            }
            Exec("COMMIT");
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // --- the local asset copies ---

    fs::path AssetPath(std::string_view name) const {
        // The name comes out of the database and is joined to the folder, so one that is not a
        // plain file name is an error and never becomes a path.
        if (!IsPlainFileName(name)) Fail(ErrorCode::InternalError, "The database holds an invalid asset name.");
        return assets / std::string(name);
    }

    void CreateAssetFolder() {
        std::error_code error;
        fs::create_directories(assets, error);
        if (error) Fail(ErrorCode::InternalError, "Could not create the asset folder: " + error.message());
    }

    // Written under a temporary name first, so that a copy that is there is
    // whole.
    void WriteCopy(const fs::path& target, const std::string& bytes) {
        CreateAssetFolder();
        fs::path partial = target;
        // In the target's own folder, so that the rename stays within one file system. PruneCopies
        // knows unfinished copies by the .part- mark, and the identifier keeps two writers of the
        // same asset apart.
        partial += ".part-" + core::Guid::NewGuid().ToString();
        {
            // The block ends before the rename, so the file is closed by then.
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::error_code ignored;
                fs::remove(partial, ignored);
                Fail(ErrorCode::InternalError, "Could not store the asset in " + assets.string());
            }
        }
        std::error_code error;
        fs::rename(partial, target, error);
        if (error) {
            fs::remove(partial, error);
            Fail(ErrorCode::InternalError, "Could not store the asset in " + assets.string());
        }
    }

    // Called once the change that dropped the copies is committed (or the
    // one that made them is rolled back). The copies other machines hold go
    // when they next connect (PruneCopies).
    void RemoveCopies(const std::vector<std::string>& names) noexcept {
        // Failures are ignored, as the change itself is already decided; a file left behind is
        // found again by PruneCopies.
        for (const auto& name : names) {
            if (!IsPlainFileName(name)) continue;
            std::error_code ignored;
            fs::remove(assets / name, ignored);
        }
    }

    // Removes this machine's copies of assets that the server no longer
    // holds (replaced or deleted by another machine, whose own copies go
    // when it makes the change), and the pieces of copies a crash left. No
    // call of this store is under way while it connects.
    void PruneCopies() {
        std::error_code error;
        std::vector<std::string> names;
        // A folder that does not exist yet sets error, so the loop is skipped and nothing is asked
        // of the server.
        for (fs::directory_iterator it(assets, error), end; !error && it != end; it.increment(error)) {
            std::string name = it->path().filename().string();
            if (name.find(".part-") != std::string::npos) {
                std::error_code ignored;
                fs::remove(it->path(), ignored);
            } else {
                names.push_back(std::move(name));
            }
        }
        if (names.empty()) return;
        // Turns the local names into rows and returns those without an asset on the server: with
        // a, b and c here and a and c there, the answer is b.
        auto gone = Exec("SELECT copy FROM unnest($1::text[]) AS copies (copy) "
                         "WHERE NOT EXISTS (SELECT 1 FROM assets WHERE name = copy)",
                         {Param::Literal(TextArray(names))});
        std::vector<std::string> stale;
        for (int row = 0; row < PQntuples(gone.get()); ++row) stale.push_back(Value(gone.get(), row, 0));
        RemoveCopies(stale);
    }

    // Fetches the assets of these names that this machine holds no copy of.
    void DownloadMissing(const std::vector<std::string>& names) {
        std::vector<std::string> missing;
        for (const auto& name : names) {
            std::error_code error;
            // A file whose state cannot be read counts as missing and is fetched again.
            if (!fs::exists(AssetPath(name), error)) missing.push_back(name);
        }
        if (missing.empty()) return;
        // Binary results bring data as plain bytes. A name the server does not hold gives no row
        // and no error, so its record is still returned, with a path at which there is no file.
        auto found = Exec("SELECT name, data FROM assets WHERE name = ANY($1::text[])",
                          {Param::Literal(TextArray(missing))}, 1);
        for (int row = 0; row < PQntuples(found.get()); ++row) {
            WriteCopy(AssetPath(Value(found.get(), row, 0)), Value(found.get(), row, 1));
        }
    }

    // --- records ---

    struct Row {
        // The tables' own key, which ties values and assets to the record; callers never see it.
        std::int64_t id;
        std::string name;
        std::string type;
        std::string tag;
    };

    // The records of the rows with their values, in the rows' order.
    std::vector<RecordPtr> Load(const std::vector<Row>& rows, const RecordZoneID& zone) {
        std::vector<RecordPtr> records;
        std::map<std::int64_t, Record*> byId;
        std::vector<std::int64_t> ids;
        for (const auto& row : rows) {
            auto record = std::make_shared<Record>(row.type, RecordID{row.name, zone});
            record->SetRecordChangeTag(row.tag);
            // Plain pointers are enough, as the records vector owns the objects until the function
            // returns.
            byId[row.id] = record.get();
            ids.push_back(row.id);
            records.push_back(std::move(record));
        }
        if (rows.empty()) return records;
        // One statement for the whole page. It asks for no order, because each row finds its
        // record through byId.
        auto values = Exec("SELECT record_id, key, kind, number, text, ref_zone_name, ref_owner_name "
                           "FROM record_values WHERE record_id = ANY($1::bigint[])",
                           {Param::Literal(NumberArray(ids))});
        std::vector<std::string> assetNames;
        const PGresult* result = values.get();
        for (int row = 0; row < PQntuples(result); ++row) {
            Record& record = *byId.at(NumberValue(result, row, 0));
            std::string key = Value(result, row, 1);
            const std::int64_t number = NumberValue(result, row, 3);
            std::string text = Value(result, row, 4);
            // Text is kept in text, and numbers in number, as are dates in UTC ticks. An asset has
            // its stored name in text. A reference has the target's record name in text, its zone
            // in the two ref columns and its action in number. Save writes the same layout, so the
            // two must change together.
            switch (static_cast<ValueKind>(NumberValue(result, row, 2))) {
            case ValueKind::Text: record.Set(std::move(key), std::move(text)); break;
            case ValueKind::Number: record.Set(std::move(key), number); break;
            case ValueKind::Date: record.Set(std::move(key), core::DateTime(number, core::DateTimeKind::Utc)); break;
            case ValueKind::Asset:
                // The path is made before text is moved away in the next statement.
                record.Set(std::move(key), Asset(AssetPath(text)));
                assetNames.push_back(std::move(text));
                break;
            case ValueKind::Reference:
                record.Set(std::move(key), Reference{RecordID{std::move(text), RecordZoneID{Value(result, row, 5),
                                                                                           Value(result, row, 6)}},
                                                     static_cast<ReferenceAction>(number)});
                break;
            default: Fail(ErrorCode::InternalError, "The database holds a value of an unknown kind.");
            }
        }
        // Once for all records, and still inside the caller's snapshot, so the assets match the
        // values just read.
        DownloadMissing(assetNames);
        return records;
    }

    // Lets callers tell a missing zone from a missing record, which would otherwise both show up
    // as no rows.
    void RequireZone(const RecordZoneID& id) {
        auto found = Exec("SELECT 1 FROM zones WHERE zone_name = $1 AND owner_name = $2",
                          {Param::Text(id.ZoneName), Param::Text(id.OwnerName)});
        if (PQntuples(found.get()) == 0) Fail(ErrorCode::ZoneNotFound);
    }

    // Runs inside Modify's transaction. It adds the files it creates to newCopies and the names of
    // the assets it replaces to dropped, and removes no file itself.
    RecordPtr Save(const Record& record, std::vector<std::string>& newCopies, std::vector<std::string>& dropped) {
        CheckSavable(record);
        const RecordID& id = record.Id();
        const std::string tag = NewChangeTag();
        // A new record's zone is checked by the foreign key (ZoneNotFound).
        auto inserted = Exec("INSERT INTO records (zone_name, owner_name, record_name, record_type, change_tag) "
                             "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (zone_name, owner_name, record_name) DO NOTHING "
                             "RETURNING id",
                             {Param::Text(id.ZoneID.ZoneName), Param::Text(id.ZoneID.OwnerName),
                              Param::Text(id.RecordName), Param::Text(record.RecordType()), Param::Text(tag)});
        std::int64_t rowId = 0;
        // An insert that meets a stored identifier does nothing and returns no row, so one row
        // means a new record and none means a replacement.
        if (PQntuples(inserted.get()) == 1) {
            rowId = NumberValue(inserted.get(), 0, 0);
        } else {
            // Stored already: lock it, so that the tag compared is the one
            // replaced, whatever other writers do meanwhile.
            auto stored = Exec("SELECT id, record_type, change_tag FROM records "
                               "WHERE zone_name = $1 AND owner_name = $2 AND record_name = $3 FOR UPDATE",
                               {Param::Text(id.ZoneID.ZoneName), Param::Text(id.ZoneID.OwnerName),
                                Param::Text(id.RecordName)});
            // Deleted by another writer between the two statements.
            if (PQntuples(stored.get()) == 0) throw RetryTransaction();
            // Both checks come before anything is cleared, and the row lock keeps their answers
            // true until the transaction ends.
            CheckStoredType(record, Value(stored.get(), 0, 1));
            CheckChangeTag(record, Value(stored.get(), 0, 2));
            rowId = NumberValue(stored.get(), 0, 0);
            // Clears all old values, which is how keys absent from the new record disappear. The
            // first two parts run although nothing reads them, as PostgreSQL always carries out
            // changes in a WITH. The record's row and its id stay.
            auto old = Exec("WITH cleared AS (DELETE FROM record_values WHERE record_id = $1), "
                            "retagged AS (UPDATE records SET change_tag = $2 WHERE id = $1) "
                            "DELETE FROM assets WHERE record_id = $1 RETURNING name",
                            {Param::Number(rowId), Param::Text(tag)});
            // Only noted, not removed: the record being saved may hold an Asset that points at its
            // own old copy, and StoreAsset still has to read that file.
            for (int row = 0; row < PQntuples(old.get()); ++row) dropped.push_back(Value(old.get(), row, 0));
        }

        // A new object, so the caller's record stays untouched. It holds what a later fetch would
        // give: dates in UTC and assets at their stored copies.
        auto saved = std::make_shared<Record>(record.RecordType(), id);
        saved->SetRecordChangeTag(tag);
        // Without values the statement below would end after VALUES, which is not valid SQL.
        if (record.AllValues().empty()) return saved;

        // All values in one statement: seven parameters a row.
        std::string sql = "INSERT INTO record_values (record_id, key, kind, number, text, ref_zone_name, "
                          "ref_owner_name) VALUES ";
        std::vector<Param> params;
        for (const auto& entry : record.AllValues()) {
            // Named, not bound: clang before 16 cannot capture a structured binding.
            const auto& key = entry.first;
            const auto& value = entry.second;
            // Placeholders count from 1 across all rows. For the second value params already holds
            // 7 entries, so first is 8 and the row reads ($8, $9, $10, $11, $12, $13, $14).
            const std::size_t first = params.size() + 1;
            if (first > 1) sql += ", ";
            sql += "(";
            for (std::size_t i = 0; i < 7; ++i) sql += (i ? ", $" : "$") + std::to_string(first + i);
            sql += ")";
            params.push_back(Param::Number(rowId));
            // Text keeps a pointer to the key, and further down to text values and reference
            // names, so these have to live until the Exec after the loop.
            params.push_back(Param::Text(key));
            // Every branch must add exactly three parameters, for kind, number and text, in that
            // order. With the two before and the two after they make the seven of the row; one too
            // few would shift all later values.
            std::visit(
                [&](const auto& item) {
                    using T = std::decay_t<decltype(item)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        params.push_back(Param::Number(static_cast<int>(ValueKind::Text)));
                        params.push_back(Param::Null());
                        params.push_back(Param::Text(item));
                        saved->Set(key, item);
                    } else if constexpr (std::is_same_v<T, std::int64_t>) {
                        params.push_back(Param::Number(static_cast<int>(ValueKind::Number)));
                        params.push_back(Param::Number(item));
                        params.push_back(Param::Null());
                        saved->Set(key, item);
                    } else if constexpr (std::is_same_v<T, core::DateTime>) {
                        // The same ticks go to the server and into the returned record, so both
                        // show the same moment in UTC.
                        const std::int64_t ticks = ToUtcTicks(item);
                        params.push_back(Param::Number(static_cast<int>(ValueKind::Date)));
                        params.push_back(Param::Number(ticks));
                        params.push_back(Param::Null());
                        saved->Set(key, core::DateTime(ticks, core::DateTimeKind::Utc));
                    } else if constexpr (std::is_same_v<T, Asset>) {
                        const std::string stored = StoreAsset(item.FileURL(), rowId, newCopies);
                        params.push_back(Param::Number(static_cast<int>(ValueKind::Asset)));
                        params.push_back(Param::Null());
                        // Literal keeps its own copy of the name. Text would point into a local
                        // that is gone before the statement runs.
                        params.push_back(Param::Literal(stored));
                        saved->Set(key, Asset(AssetPath(stored)));
                    } else {
                        // A new type in the value variant stops the build here until it gets a
                        // branch of its own.
                        static_assert(std::is_same_v<T, Reference>);
                        params.push_back(Param::Number(static_cast<int>(ValueKind::Reference)));
                        params.push_back(Param::Number(static_cast<int>(item.Action)));
                        params.push_back(Param::Text(item.Target.RecordName));
                        saved->Set(key, item);
                    }
                },
                value);
            if (const auto* reference = std::get_if<Reference>(&value)) {
                // The tables have no foreign key on the target, so this insert does not need the
                // target to be stored.
                params.push_back(Param::Text(reference->Target.ZoneID.ZoneName));
                params.push_back(Param::Text(reference->Target.ZoneID.OwnerName));
            } else {
                params.push_back(Param::Null());
                params.push_back(Param::Null());
            }
        }
        Exec(sql.c_str(), params);
        return saved;
    }

    // Sends the file's bytes to the server and keeps this machine's copy.
    std::string StoreAsset(const fs::path& source, std::int64_t rowId, std::vector<std::string>& newCopies) {
        std::error_code error;
        // A folder, or a path whose state cannot be read, is refused in the same way.
        if (!fs::is_regular_file(source, error)) {
            Fail(ErrorCode::AssetFileNotFound, "The asset's file was not found: " + source.string());
        }
        const std::string bytes = ReadAll(source);
        std::string name = StoredNameFor(source);
        // The record's row must exist by now, as the asset refers to it; Save has inserted or
        // locked it before it comes here.
        Exec("INSERT INTO assets (name, record_id, data) VALUES ($1, $2, $3)",
             {Param::Text(name), Param::Number(rowId), Param::Bytes(bytes)});
        newCopies.push_back(name); // before writing: a partial copy is removed on failure too
        WriteCopy(AssetPath(name), bytes);
        return name;
    }

    // Deletes the record and, transitively, every record that refers to a
    // deleted one with DeleteSelf; UNION ends reference cycles.
    void Delete(const RecordID& id, std::vector<std::string>& dropped) {
        // Comes first, so that a missing zone is reported as such and not as an unknown record.
        RequireZone(id.ZoneID);
        auto found = Exec("SELECT id FROM records WHERE zone_name = $1 AND owner_name = $2 AND record_name = $3 "
                          "FOR UPDATE",
                          {Param::Text(id.ZoneID.ZoneName), Param::Text(id.ZoneID.OwnerName),
                           Param::Text(id.RecordName)});
        // Deletes of one batch see each other's effect. If B refers to A with DeleteSelf and the
        // batch lists A and then B, B is already gone here and the whole batch fails; so does
        // naming a record twice.
        if (PQntuples(found.get()) == 0) Fail(ErrorCode::UnknownItem);
        // If B refers to A and C to B, doomed grows from A to B to C. The 4 and the 1 have to
        // match the numbers Save writes for a reference and for DeleteSelf. The last SELECT still
        // lists the assets that the delete takes along, because all parts of a statement see the
        // data as it was before it.
        auto gone = Exec("WITH RECURSIVE doomed (id) AS ("
                         "  SELECT $1::bigint"
                         "  UNION"
                         "  SELECT v.record_id FROM doomed d JOIN records t ON t.id = d.id"
                         "  JOIN record_values v ON v.kind = 4 AND v.number = 1 AND v.ref_zone_name = t.zone_name"
                         "   AND v.ref_owner_name = t.owner_name AND v.text = t.record_name"
                         "), removed AS (DELETE FROM records WHERE id IN (SELECT id FROM doomed)) "
                         "SELECT name FROM assets WHERE record_id IN (SELECT id FROM doomed)",
                         {Param::Number(NumberValue(found.get(), 0, 0))});
        for (int row = 0; row < PQntuples(gone.get()); ++row) dropped.push_back(Value(gone.get(), row, 0));
    }
};

PostgresRecordStore::PostgresRecordStore(std::string uri, std::string name, fs::path assetCache)
    : impl_(std::make_unique<Impl>(std::move(uri), name, std::move(assetCache))) {}

// Defined here because the header knows Impl by name only, and unique_ptr needs the whole type to
// destroy it. This also closes the connection, through PQfinish.
PostgresRecordStore::~PostgresRecordStore() = default;

// A single statement, which needs no transaction around it. A zone has nothing stored but its
// identifier, so the answer is built from the argument.
RecordZone PostgresRecordStore::FetchZone(const RecordZoneID& id) {
    return impl_->Call([&] {
        impl_->RequireZone(id);
        return RecordZone(id);
    });
}

// Saving a zone that exists changes nothing and succeeds, so it can be repeated freely.
RecordZone PostgresRecordStore::SaveZone(const RecordZone& zone) {
    const RecordZoneID& id = zone.Id();
    // Checked before Call, so that a bad argument is reported even when the server is out of
    // reach.
    if (id.ZoneName.empty() || id.OwnerName.empty()) {
        Fail(ErrorCode::InvalidArguments, "A record zone needs a zone name and an owner name.");
    }
    return impl_->Call([&] {
        impl_->Exec("INSERT INTO zones (zone_name, owner_name) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                    {Param::Text(id.ZoneName), Param::Text(id.OwnerName)});
        return zone;
    });
}

std::vector<RecordZone> PostgresRecordStore::FetchAllZones() {
    return impl_->Call([&] {
        // The order is by bytes, as the columns are declared with COLLATE "C". Without zones the
        // result is an empty list.
        auto found = impl_->Exec("SELECT zone_name, owner_name FROM zones ORDER BY zone_name, owner_name");
        std::vector<RecordZone> zones;
        for (int row = 0; row < PQntuples(found.get()); ++row) {
            zones.emplace_back(RecordZoneID{Value(found.get(), row, 0), Value(found.get(), row, 1)});
        }
        return zones;
    });
}

void PostgresRecordStore::DeleteZone(const RecordZoneID& id) {
    std::vector<std::string> dropped;
    impl_->Call([&] {
        // The zone check and the delete share a transaction, so a failure in either leaves the
        // zone as it was.
        impl_->InTransaction("BEGIN", [&] {
            impl_->RequireZone(id);
            // The foreign keys take records, values and assets along with the zone. The SELECT
            // reads the state before the delete, so it still finds the names of the copies to
            // remove.
            auto gone = impl_->Exec("WITH removed AS (DELETE FROM zones WHERE zone_name = $1 AND owner_name = $2) "
                                    "SELECT a.name FROM assets a JOIN records r ON r.id = a.record_id "
                                    "WHERE r.zone_name = $1 AND r.owner_name = $2",
                                    {Param::Text(id.ZoneName), Param::Text(id.OwnerName)});
            for (int row = 0; row < PQntuples(gone.get()); ++row) dropped.push_back(Value(gone.get(), row, 0));
        });
    });
    impl_->RemoveCopies(dropped);
}

// Every attempt starts with empty lists and a new transaction, and files are touched according to
// how it ends: a failed attempt loses its new copies, a committed one the copies it replaced.
std::vector<RecordPtr> PostgresRecordStore::Modify(const std::vector<RecordPtr>& toSave,
                                                   const std::vector<RecordID>& toDelete,
                                                   const std::function<void(const Record&)>& beforeSave) {
    for (int attempt = 1;; ++attempt) {
        std::vector<RecordPtr> saved;
        std::vector<std::string> newCopies;
        std::vector<std::string> dropped;
        try {
            impl_->Call([&] {
                // Call may run this lambda a second time on a new connection.
                saved.clear();
                impl_->InTransaction("BEGIN", [&] {
                    for (const auto& record : toSave) {
                        // Runs inside the transaction, so an exception from it undoes the whole
                        // batch. When the batch is tried again, it is called again for the same
                        // records.
                        if (beforeSave) beforeSave(*record);
                        saved.push_back(impl_->Save(*record, newCopies, dropped));
                    }
                    // After the saves, so a record that is in both lists ends up deleted.
                    for (const auto& id : toDelete) impl_->Delete(id, dropped);
                });
            });
        } catch (const RetryTransaction&) {
            impl_->RemoveCopies(newCopies);
            // Attempts 1 and 2 go round again; the third falls through to the error.
            if (attempt < BatchAttempts) continue;
            Fail(ErrorCode::InternalError, "The cloud server gave the batch up for other writers; try again.");
        } catch (...) {
            // Rolled back; the copies it would have used go too.
            impl_->RemoveCopies(newCopies);
            throw;
        }
        // Not before the commit: had the batch failed, the stored records would still need these
        // files.
        impl_->RemoveCopies(dropped);
        return saved;
    }
}

// The zone check, the record and its values come from one snapshot, so the change tag belongs to
// exactly the values returned.
RecordPtr PostgresRecordStore::FetchRecord(const RecordID& id) {
    return impl_->Reading([&] {
        impl_->RequireZone(id.ZoneID);
        auto found = impl_->Exec("SELECT id, record_type, change_tag FROM records "
                                 "WHERE zone_name = $1 AND owner_name = $2 AND record_name = $3",
                                 {Param::Text(id.ZoneID.ZoneName), Param::Text(id.ZoneID.OwnerName),
                                  Param::Text(id.RecordName)});
        if (PQntuples(found.get()) == 0) Fail(ErrorCode::UnknownItem);
        Impl::Row row{NumberValue(found.get(), 0, 0), id.RecordName, Value(found.get(), 0, 1),
                      Value(found.get(), 0, 2)};
        // One row goes in and one record comes out, so front always has something to return.
        return impl_->Load({row}, id.ZoneID).front();
    });
}

// Pages continue after a name and not at a count of rows, so records added or deleted between two
// pages do not shift the rest. An empty afterName starts with the first page.
RecordStore::Page PostgresRecordStore::Query(const RecordZoneID& zone, std::string_view recordType,
                                             std::string_view afterName, std::size_t pageSize) {
    if (recordType.empty()) Fail(ErrorCode::InvalidArguments, "A query needs a record type.");
    return impl_->Reading([&] {
        impl_->RequireZone(zone);
        // One more than a page tells whether another page follows.
        auto found = impl_->Exec("SELECT id, record_name, change_tag FROM records WHERE zone_name = $1 AND "
                                 "owner_name = $2 AND record_type = $3 AND record_name > $4 "
                                 "ORDER BY record_name LIMIT $5",
                                 {Param::Text(zone.ZoneName), Param::Text(zone.OwnerName), Param::Text(recordType),
                                  Param::Text(afterName), Param::Number(static_cast<std::int64_t>(pageSize) + 1)});
        std::vector<Impl::Row> rows;
        for (int row = 0; row < PQntuples(found.get()); ++row) {
            rows.push_back({NumberValue(found.get(), row, 0), Value(found.get(), row, 1), std::string(recordType),
                            Value(found.get(), row, 2)});
        }
        Page page;
        // With a page size of 2 and the names a, b and c, LIMIT 3 returns all three. The page
        // keeps a and b, LastRecordName becomes b, and the next page starts with c. With only a
        // and b stored, LastRecordName is not set and the query ends there.
        if (rows.size() > pageSize) {
            rows.resize(pageSize);
            page.LastRecordName = rows.back().name;
        }
        // Comes after the cut, so that no values or assets are fetched for the extra record.
        page.Records = impl_->Load(rows, zone);
        return page;
    });
}

// Deletes the asset's bytes on the server and this machine's copy but leaves the value in the
// record, which then points at a file that is not there. Gives false when the record, the key or
// the bytes do not exist, or when the value is not an asset.
bool PostgresRecordStore::LoseAsset(const RecordID& id, std::string_view key) {
    return impl_->Call([&] {
        auto lost = impl_->Exec("DELETE FROM assets WHERE name = (SELECT v.text FROM record_values v "
                                "JOIN records r ON r.id = v.record_id WHERE r.zone_name = $1 AND r.owner_name = $2 "
                                "AND r.record_name = $3 AND v.key = $4 AND v.kind = 3) RETURNING name",
                                {Param::Text(id.ZoneID.ZoneName), Param::Text(id.ZoneID.OwnerName),
                                 Param::Text(id.RecordName), Param::Text(key)});
        if (PQntuples(lost.get()) == 0) return false;
        // The delete stands alone without BEGIN, so it is already committed when the file goes.
        impl_->RemoveCopies({Value(lost.get(), 0, 0)});
        return true;
    });
}

} // namespace platform::cloudkit::detail
