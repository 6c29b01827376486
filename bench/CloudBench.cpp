// The cloud store on PostgreSQL against the same statements issued by hand
// through libpq, with the SQLite store's figures beside them: 10,000 records
// with an asset each saved in batches of 200, then read back page by page.
// Needs the server of scripts/with-postgres:
//   scripts/with-postgres build/release/bench/cloud_bench
#include "RatioReporter.h"

#include "platform/async/Dispatcher.h"
#include "platform/cloudkit/Container.h"
#include "platform/core/Guid.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform::cloudkit;

// RecordCount must be a multiple of BatchSize, because the save loops fill each batch without
// checking for the end. Here 10,000 / 200 gives 50 batches.
constexpr int RecordCount = 10'000;
constexpr int BatchSize = 200;
constexpr std::size_t PageSize = 200;
// With 10,000 records this comes to 20,480,000 bytes of asset data per save.
constexpr std::size_t AssetBytes = 2'048;
const RecordZoneID Zone{"Logbook", std::string(CurrentUserDefaultName)};

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Connection Connect(const std::string& uri) {
    // libpq returns a connection object even when connecting fails, which is why the message can
    // be read from it. The unique_ptr then closes it as the exception leaves.
    Connection connection(PQconnectdb(uri.c_str()), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(connection.get()));
    // By default libpq prints notices to stderr, such as the one for dropping a database that does
    // not exist. The empty processor keeps them out of the benchmark's output.
    PQsetNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

// Sends one statement with its parameters and waits for the result. A null pointer among the
// values stands for SQL NULL; without formats each value is zero-terminated text. The pointers are
// only borrowed, so the strings behind them must live until the call returns.
Result Run(PGconn* connection, const char* sql, const std::vector<const char*>& values = {},
           const std::vector<int>& lengths = {}, const std::vector<int>& formats = {}) {
    Result result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(),
                               lengths.empty() ? nullptr : lengths.data(), formats.empty() ? nullptr : formats.data(),
                               0),
                  &PQclear);
    const auto status = PQresultStatus(result.get());
    // Statements without rows end in PGRES_COMMAND_OK, those that return rows in PGRES_TUPLES_OK,
    // even if there are none. Any other status becomes an exception that names the statement.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(std::string(sql) + ": " + PQresultErrorMessage(result.get()));
    }
    return result;
}

// A database of its own on the bench server, and the files the records carry.
struct Setup {
    std::string server;
    // The process id keeps two runs on one server apart. The name has only lower-case letters,
    // digits and underscores, so it can stand unquoted in the SQL below.
    std::string name = "kelo_bench_" + std::to_string(::getpid());
    std::string uri;
    fs::path root = fs::temp_directory_path() / ("kelo-cloud-bench-" + std::to_string(::getpid()));
    std::vector<fs::path> files;

    Setup() {
        const char* given = std::getenv("KELO_TEST_POSTGRES");
        if (!given || !*given) {
            std::fprintf(stderr, "cloud_bench needs a server: run it through scripts/with-postgres\n");
            std::exit(2);
        }
        server = given;
        auto admin = Connect(server);
        // A process id can come round again, so a database left by an earlier run is dropped
        // first. PostgreSQL refuses DROP and CREATE DATABASE inside a transaction, so each is sent
        // alone.
        Run(admin.get(), ("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)").c_str());
        Run(admin.get(), ("CREATE DATABASE " + name).c_str());
        const auto path = server.find('/', server.find("://") + 3);
        const auto query = server.find('?', path);
        uri = server.substr(0, path + 1) + name + (query == std::string::npos ? "" : server.substr(query));
        fs::create_directories(root / "files");
        for (int i = 0; i < RecordCount; ++i) {
            files.push_back(root / "files" / ("photo" + std::to_string(i) + ".jpg"));
            // Each file repeats one letter chosen by its number, so file 27 is all "b", as 27 % 26
            // is 1.
            std::ofstream(files.back(), std::ios::binary) << std::string(AssetBytes, static_cast<char>('a' + i % 26));
        }
    }
    // A destructor must not let an exception out, or the program would terminate, so a server that
    // is already gone is ignored and the local files are still removed. FORCE ends sessions that
    // are still connected to the database.
    ~Setup() {
        try {
            auto admin = Connect(server);
            Run(admin.get(), ("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)").c_str());
        } catch (const std::exception&) {
        }
        fs::remove_all(root);
    }
};

// Built on first use. The containers and the hand connection call this while they are being built,
// so the setup is complete before them and is destroyed after them; the database is dropped once
// they are gone.
Setup& Bench() {
    static Setup setup;
    return setup;
}

std::string RecordName(int i) {
    char name[16];
    // The zero padding makes the order of the names that of the numbers: 42 gives "r00042", and
    // "r00199" comes just before "r00200". The hand-written paging goes by that order.
    std::snprintf(name, sizeof name, "r%05d", i);
    return name;
}

// Builds record i with five fields, the same five that the hand-written save stores as rows. Both
// saves call this inside their timed part, so its cost falls on both sides.
RecordPtr MakeRecord(int i) {
    auto record = std::make_shared<Record>("Photo", RecordID{RecordName(i), Zone});
    record->Set("caption", "Photo number " + std::to_string(i));
    record->Set("order", std::int64_t{i});
    record->Set("taken", platform::core::DateTime(2026, 1, 1, 8, 0, 0, platform::core::DateTimeKind::Utc));
    record->Set("vehicle", Reference{RecordID{"v1", Zone}, ReferenceAction::DeleteSelf});
    record->Set("file", Asset(Bench().files[static_cast<std::size_t>(i)]));
    return record;
}

// Whether the database holds the records of a whole save by the store (whose
// asset copies this machine then has); the benchmarks run interleaved, and a
// query may come before any save.
std::map<const Database*, bool> filled;

void Fresh(Database& database) {
    // The mark goes before the zone does, so a failure halfway cannot leave an emptied database
    // marked as full.
    filled[&database] = false;
    // Work left on the dispatcher from before is finished first, so that it neither touches the
    // new zone nor runs on into the timed part. The two tasks stay in locals while the second run
    // carries them out.
    platform::async::Dispatcher::Main().RunUntilIdle();
    auto deleted = database.DeleteRecordZoneAsync(Zone);
    auto saved = database.SaveRecordZoneAsync(RecordZone(Zone));
    platform::async::Dispatcher::Main().RunUntilIdle();
}

// Sends the records in batches of 200, one operation each. An error in a completion handler is
// thrown, so the mark below is set only when the loop has got through every batch.
void Save(Database& database) {
    for (int start = 0; start < RecordCount; start += BatchSize) {
        ModifyRecordsOperation operation;
        for (int i = start; i < start + BatchSize; ++i) operation.RecordsToSave.push_back(MakeRecord(i));
        operation.ModifyRecordsCompleted = [](auto, auto, std::optional<CloudError> error) {
            if (error) throw std::runtime_error(error->LocalizedDescription());
        };
        database.Add(std::move(operation));
    }
    filled[&database] = true;
}

void SaveAll(benchmark::State& state, Database& database) {
    for (auto _ : state) {
        // Emptying the zone is kept out of the time, and each iteration inserts into an empty zone
        // instead of updating the records of the last one.
        state.PauseTiming();
        Fresh(database);
        state.ResumeTiming();
        Save(database);
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

void Fill(Database& database) {
    // A database not yet in the map is added as false and so gets filled. The hand-written save
    // also leaves the mark false, through Fresh, and its rows are then replaced by ones that the
    // store saved itself.
    if (filled[&database]) return;
    Fresh(database);
    Save(database);
}

// Reads the zone page by page: the first operation carries the query, each later one the cursor
// that the page before handed over. Filling happens before the loop and so is not timed.
void QueryAll(benchmark::State& state, Database& database) {
    Fill(database);
    // The same page size as in BM_PostgresHandQuery, so both sides make their round trips for
    // equal pages.
    database.SetPageSize(PageSize);
    for (auto _ : state) {
        std::size_t seen = 0;
        std::optional<QueryCursor> cursor;
        bool more = true;
        while (more) {
            QueryOperation operation = cursor ? QueryOperation(*cursor) : QueryOperation(Query{"Photo"});
            operation.ZoneID = Zone;
            operation.RecordFetched = [&](RecordPtr record) {
                benchmark::DoNotOptimize(record);
                ++seen;
            };
            // The handlers write to locals of this loop, and the loop tests more straight after
            // Add. It therefore relies on this handler having run by the time Add returns;
            // otherwise the same page would be asked for again.
            operation.QueryCompleted = [&](std::optional<QueryCursor> next, std::optional<CloudError> error) {
                if (error) throw std::runtime_error(error->LocalizedDescription());
                more = next.has_value();
                cursor = std::move(next);
            };
            database.Add(std::move(operation));
        }
        // A short read would look like a fast one, so a wrong count turns the run into an error
        // instead of a figure.
        if (seen != RecordCount) state.SkipWithError("records missing");
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

// The static container keeps the database alive between benchmarks. The map of filled databases is
// keyed by address, so this has to return the same object at each call.
Database& ServerDatabase() {
    static Container container(ServerLocation{Bench().uri, Bench().root / "server-cache"});
    return *container.PrivateCloudDatabase();
}

Database& FolderDatabase() {
    static Container container(Bench().root / "folder");
    return *container.PrivateCloudDatabase();
}

void BM_PostgresStoreSave(benchmark::State& state) { SaveAll(state, ServerDatabase()); }
void BM_PostgresStoreQuery(benchmark::State& state) { QueryAll(state, ServerDatabase()); }
void BM_SqliteStoreSave(benchmark::State& state) { SaveAll(state, FolderDatabase()); }
void BM_SqliteStoreQuery(benchmark::State& state) { QueryAll(state, FolderDatabase()); }

// --- The same statements through libpq by hand, into the store's tables ----

PGconn* HandConnection() {
    // One connection serves all the hand-written benchmarks, so connecting is not part of what
    // they measure once it exists.
    static Connection connection = [] {
        ServerDatabase(); // the store makes the schema
        auto made = Connect(Bench().uri);
        // The last argument, false, makes the setting last for the session and not just for one
        // transaction. The statements below can then name the store's tables without their schema.
        Run(made.get(), "SELECT set_config('search_path', 'kelo_cloud_private', false)");
        return made;
    }();
    return connection.get();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_PostgresHandSave(benchmark::State& state) {
    PGconn* db = HandConnection();
    const std::string zone = Zone.ZoneName, owner = Zone.OwnerName;
    const fs::path copies = Bench().root / "hand-copies";
    for (auto _ : state) {
        state.PauseTiming();
        // The store itself empties and recreates the zone, so the hand-written inserts start from
        // the same state as the store's own save.
        Fresh(ServerDatabase());
        fs::remove_all(copies);
        fs::create_directories(copies);
        state.ResumeTiming();
        for (int start = 0; start < RecordCount; start += BatchSize) {
            // One transaction per batch, so 10,000 records cost 50 commits.
            Run(db, "BEGIN");
            for (int i = start; i < start + BatchSize; ++i) {
                const RecordPtr record = MakeRecord(i);
                const std::string name = RecordName(i);
                const std::string tag = platform::core::Guid::NewGuid().ToString();
                // RETURNING gives a row only if the insert took place; a name that exists already
                // gives none. The next line reads row 0, so this depends on Fresh having emptied
                // the zone.
                auto inserted = Run(db,
                                    "INSERT INTO records (zone_name, owner_name, record_name, record_type, "
                                    "change_tag) VALUES ($1, $2, $3, $4, $5) ON CONFLICT (zone_name, owner_name, "
                                    "record_name) DO NOTHING RETURNING id",
                                    {zone.c_str(), owner.c_str(), name.c_str(), "Photo", tag.c_str()});
                const std::string id = PQgetvalue(inserted.get(), 0, 0);
                const std::string bytes = ReadFile(Bench().files[static_cast<std::size_t>(i)]);
                const std::string asset = platform::core::Guid::NewGuid().ToString() + ".jpg";
                // The third parameter is sent in binary with its length, so the file's bytes need
                // no escaping and may include zeros. libpq ignores the lengths of the two text
                // parameters, hence the zeros.
                Run(db, "INSERT INTO assets (name, record_id, data) VALUES ($1, $2, $3)",
                    {asset.c_str(), id.c_str(), bytes.data()}, {0, 0, static_cast<int>(bytes.size())}, {0, 0, 1});
                // The copy that this machine keeps, as the store does.
                std::ofstream(copies / asset, std::ios::binary).write(bytes.data(),
                                                                     static_cast<std::streamsize>(bytes.size()));
                // These strings are locals because the parameter list below holds only pointers to
                // them. MakeRecord sets both fields, so the pointers from GetIf can be followed.
                const std::string caption = *record->GetIf<std::string>("caption");
                const std::string order = std::to_string(i);
                const std::string ticks = std::to_string(record->GetIf<platform::core::DateTime>("taken")->Ticks());
                // Writes all five fields in one round trip: five rows of seven values make the 35
                // parameters. Caption and asset name go into text, order and ticks into number,
                // and the vehicle also fills the two reference columns.
                Run(db,
                    "INSERT INTO record_values (record_id, key, kind, number, text, ref_zone_name, ref_owner_name) "
                    "VALUES ($1, $2, $3, $4, $5, $6, $7), ($8, $9, $10, $11, $12, $13, $14), "
                    "($15, $16, $17, $18, $19, $20, $21), ($22, $23, $24, $25, $26, $27, $28), "
                    "($29, $30, $31, $32, $33, $34, $35)",
                    {id.c_str(), "caption", "0", nullptr, caption.c_str(), nullptr, nullptr,        //
                     id.c_str(), "file", "3", nullptr, asset.c_str(), nullptr, nullptr,             //
                     id.c_str(), "order", "1", order.c_str(), nullptr, nullptr, nullptr,            //
                     id.c_str(), "taken", "2", ticks.c_str(), nullptr, nullptr, nullptr,            //
                     id.c_str(), "vehicle", "4", "1", "v1", zone.c_str(), owner.c_str()});
            }
            Run(db, "COMMIT");
        }
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

void BM_PostgresHandQuery(benchmark::State& state) {
    PGconn* db = HandConnection();
    Fill(ServerDatabase());
    // Asks for 201 rows to fill a page of 200; the extra row only tells whether another page
    // follows, which saves a query at the end.
    const std::string zone = Zone.ZoneName, owner = Zone.OwnerName, limit = std::to_string(PageSize + 1);
    for (auto _ : state) {
        std::size_t seen = 0;
        // An empty string sorts before each record name, so the first page starts at the
        // beginning.
        std::string after;
        while (true) {
            // Under repeatable read the statements of a page see one snapshot, so the values
            // fetched second belong to the records fetched first.
            Run(db, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
            Run(db, "SELECT 1 FROM zones WHERE zone_name = $1 AND owner_name = $2", {zone.c_str(), owner.c_str()});
            auto page = Run(db,
                            "SELECT id, record_name, change_tag FROM records WHERE zone_name = $1 AND owner_name = $2 "
                            "AND record_type = $3 AND record_name > $4 ORDER BY record_name LIMIT $5",
                            {zone.c_str(), owner.c_str(), "Photo", after.c_str(), limit.c_str()});
            // Leaves out the extra row: 201 rows count as 200.
            const int rows = std::min(PQntuples(page.get()), static_cast<int>(PageSize));
            // Builds a PostgreSQL array literal such as "{17,18,19}", so the values of a whole
            // page come back from one query with a single parameter.
            std::string ids = "{";
            for (int row = 0; row < rows; ++row) {
                if (row) ids += ',';
                ids += PQgetvalue(page.get(), row, 0);
            }
            ids += "}";
            auto values = Run(db,
                              "SELECT record_id, key, kind, number, text, ref_zone_name, ref_owner_name "
                              "FROM record_values WHERE record_id = ANY($1::bigint[])",
                              {ids.c_str()});
            benchmark::DoNotOptimize(PQntuples(values.get()));
            Run(db, "COMMIT");
            seen += static_cast<std::size_t>(rows);
            // The first 49 pages return 201 rows and go on; the 50th returns exactly 200 and stops
            // with 10,000 seen. An empty result stops here too, before rows - 1 could become
            // negative.
            if (PQntuples(page.get()) <= static_cast<int>(PageSize)) break;
            // Takes the last row that was counted, not the extra one. After "r00199" the next page
            // starts with "r00200", the row that was only peeked at.
            after = PQgetvalue(page.get(), rows - 1, 1);
        }
        if (seen != RecordCount) state.SkipWithError("records missing");
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

// Saves first: the queries read what the saves left.
#define CLOUD_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
// When the hand-written save is the last to have run on the server, the next query there first
// saves everything again through the store, before its timer starts.
CLOUD_BENCH(BM_PostgresStoreSave);
CLOUD_BENCH(BM_PostgresHandSave);
CLOUD_BENCH(BM_SqliteStoreSave);
CLOUD_BENCH(BM_PostgresStoreQuery);
CLOUD_BENCH(BM_PostgresHandQuery);
CLOUD_BENCH(BM_SqliteStoreQuery);

} // namespace

int main(int argc, char** argv) {
    // Each row gives a label, the benchmark measured and the one it is set against. The names
    // repeat those of the functions registered above, so rename them together. Both SQLite rows
    // are set against the PostgreSQL hand-written figures.
    bench::RatioReporter reporter("10,000 records with assets", {
                                                                    {"save, batches of 200", "BM_PostgresStoreSave",
                                                                     "BM_PostgresHandSave"},
                                                                    {"query, pages of 200", "BM_PostgresStoreQuery",
                                                                     "BM_PostgresHandQuery"},
                                                                    {"SQLite store save (beside)",
                                                                     "BM_SqliteStoreSave", "BM_PostgresHandSave"},
                                                                    {"SQLite store query (beside)",
                                                                     "BM_SqliteStoreQuery", "BM_PostgresHandQuery"},
                                                                });
    return bench::RunRatioBenchmarks(argc, argv, reporter);
}
