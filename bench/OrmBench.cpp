// The mapping layer sits under every data operation, so its bulk insert,
// query, find-by-key and context start-up are measured against hand-written
// SQLiteCpp code doing the same work on the same schema, with the same stored
// forms (Guid, Decimal and date-time texts). Each pair runs in one program and
// the ratios are printed at the end.
#include "BenchSupport.h"

#include "platform/core/DependencyService.h"
#include "platform/orm/Value.h"
#include "shared/data/AppDbContext.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using bench::ExpenseColumns;
using bench::OpenAsConnectionDoes;
using bench::OpenFlags;
using bench::ReadExpense;
using kelo::Expense;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::DependencyService;
using platform::core::Guid;
using platform::orm::Col;
using platform::orm::FormatStoredDateTime;

namespace {

constexpr int Rows = 10'000;
constexpr int Contexts = 1'000;
// The query database holds the rows a query selects and rows it must skip:
// older ones of the same vehicle and all of another vehicle.
constexpr int OlderRows = 2'000;
constexpr int OtherVehicleRows = 8'000;

const DateTime Since(2024, 1, 1);

// Two database files in a folder of this run: one that the insert benchmarks
// empty before every run, and one that holds the rows the others read.
class Databases {
public:
    static Databases& Get() {
        static Databases instance;
        created_ = true;
        return instance;
    }
    static bool Created() { return created_; }

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& InsertFile() const { return insertFile_; }
    const std::filesystem::path& QueryFile() const { return queryFile_; }
    // The keys of the rows the query selects, in a fixed random order.
    const std::vector<Guid>& Keys() const { return keys_; }

    // The vehicles of both files: A owns the rows the query selects.
    static inline const Guid VehicleA = Guid::Parse("0a000000-0000-4000-8000-000000000001");
    static inline const Guid VehicleB = Guid::Parse("0b000000-0000-4000-8000-000000000002");

    // Points the file service, and so every new AppDbContext, at the file.
    static void Use(const std::filesystem::path& file) {
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(file));
    }

    // Records as the application makes them: keys set, amounts with two
    // decimals, dates in shuffled order after from, some texts null.
    static std::vector<std::shared_ptr<Expense>> MakeExpenses(int count, const Guid& vehicle, DateTime from,
                                                              int seed) {
        std::mt19937 random(static_cast<unsigned>(seed));
        std::vector<std::shared_ptr<Expense>> records;
        records.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto e = std::make_shared<Expense>();
            e->Id = Guid::NewGuid();
            e->Amount = Decimal::FromParts(random() % 100'000, 0, 0, false, 2);
            if (i % 4) e->Description = "Fuel, station " + std::to_string(i % 97);
            e->Date = from.AddTicks(static_cast<long long>(random() % (360LL * 24 * 3600)) * 10'000'000LL +
                                    static_cast<long long>(random() % 10'000'000));
            e->Kind = i % 7;
            e->VehicleId = vehicle;
            e->Flag1 = i % 2 == 0;
            e->ChangeStamp = "2026-01-01T10:00:00.0000000Z";
            e->RecordFlag = i % 3 == 0;
            records.push_back(std::move(e));
        }
        return records;
    }

private:
    Databases()
        : folder_(std::filesystem::temp_directory_path() / ("kelo-orm-bench-" + std::to_string(::getpid()))),
          insertFile_(folder_ / "insert.db3"), queryFile_(folder_ / "query.db3") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Seed(insertFile_, false);
        Seed(queryFile_, true);
        SQLite::Database db(queryFile_.string(), OpenFlags);
        SQLite::Statement select(db, "SELECT \"Id\" FROM \"Expense\" WHERE \"VehicleId\" = ?1 AND \"Date\" >= ?2");
        select.bind(1, VehicleA.ToString());
        select.bind(2, FormatStoredDateTime(Since));
        while (select.executeStep()) keys_.push_back(Guid::Parse(select.getColumn(0).getString()));
        std::shuffle(keys_.begin(), keys_.end(), std::mt19937(42));
    }

    // Creates the schema and both vehicles, and with rows the expenses of the
    // query: Rows of A from Since on, OlderRows of A the year before, and
    // OtherVehicleRows of B.
    static void Seed(const std::filesystem::path& file, bool rows) {
        Use(file);
        kelo::AppDbContext context;
        for (const Guid& key : {VehicleA, VehicleB}) {
            auto vehicle = std::make_shared<kelo::Vehicle>();
            vehicle->Id = key;
            vehicle->Name = key == VehicleA ? "A" : "B";
            context.Vehicle().Add(vehicle);
        }
        if (rows) {
            const DateTime yearBefore(Since.Year() - 1, 1, 1);
            for (auto& e : MakeExpenses(Rows, VehicleA, Since, 10)) context.Expense().Add(e);
            for (auto& e : MakeExpenses(OlderRows, VehicleA, yearBefore, 11)) context.Expense().Add(e);
            for (auto& e : MakeExpenses(OtherVehicleRows, VehicleB, Since, 12)) context.Expense().Add(e);
        }
        context.SaveChanges();
    }

    static inline bool created_ = false;
    std::filesystem::path folder_, insertFile_, queryFile_;
    std::vector<Guid> keys_;
};

// --- The hand-written side ---------------------------------------------------

// The texts outlive the statement's step, so SQLite need not copy them.
void BindOptional(SQLite::Statement& statement, int index, const std::optional<std::string>& text) {
    if (text) statement.bindNoCopy(index, *text);
    else statement.bind(index);
}

std::vector<std::string> AppliedSteps(SQLite::Database& db) {
    SQLite::Statement applied(db, "SELECT \"MigrationId\" FROM \"__MigrationHistory\" ORDER BY \"MigrationId\"");
    std::vector<std::string> ids;
    while (applied.executeStep()) ids.push_back(applied.getColumn(0).getString());
    return ids;
}

// A connection in the state a new context leaves its own: schema read by the
// check of the applied steps, page cache otherwise empty. The baselines open
// one per run, as the contexts they are compared with are new per run.
std::unique_ptr<SQLite::Database> OpenLikeContext(const std::filesystem::path& file) {
    auto db = std::make_unique<SQLite::Database>(file.string(), OpenFlags);
    OpenAsConnectionDoes(*db);
    AppliedSteps(*db);
    return db;
}

void InsertBaseline(SQLite::Database& db, const std::vector<std::shared_ptr<Expense>>& records) {
    db.exec("BEGIN IMMEDIATE");
    SQLite::Statement insert(db, std::string("INSERT INTO \"Expense\" (") + ExpenseColumns +
                                     ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const auto& e : records) {
        const std::string id = e->Id.ToString(), amount = e->Amount.ToString(), date = FormatStoredDateTime(e->Date),
                          vehicle = e->VehicleId.ToString();
        insert.bindNoCopy(1, id);
        insert.bindNoCopy(2, amount);
        BindOptional(insert, 3, e->Description);
        insert.bindNoCopy(4, date);
        insert.bind(5, e->Kind);
        insert.bindNoCopy(6, vehicle);
        insert.bind(7, e->Flag1 ? 1 : 0);
        BindOptional(insert, 8, e->ChangeStamp);
        insert.bind(9, e->RecordFlag ? 1 : 0);
        insert.exec();
        insert.reset();
    }
    db.exec("COMMIT");
}

// The same SQL text the query below compiles to.
std::vector<std::shared_ptr<Expense>> LoadBaseline(SQLite::Database& db, const Guid& vehicle) {
    SQLite::Statement select(db, std::string("SELECT ") + ExpenseColumns +
                                     " FROM \"Expense\" WHERE (\"VehicleId\" = ?1 AND \"Date\" >= ?2) "
                                     "ORDER BY \"Date\" ASC");
    select.bind(1, vehicle.ToString());
    select.bind(2, FormatStoredDateTime(Since));
    std::vector<std::shared_ptr<Expense>> rows;
    while (select.executeStep()) rows.push_back(ReadExpense(select));
    return rows;
}

std::vector<std::shared_ptr<Expense>> LoadOurs(kelo::AppDbContext& context, const Guid& vehicle, bool tracking) {
    auto query = context.Expense().Query();
    query.Where(Col<&Expense::VehicleId>() == vehicle && Col<&Expense::Date>() >= Since).OrderBy<&Expense::Date>();
    if (!tracking) query.AsNoTracking();
    return query.ToList();
}

bool SameExpense(const Expense& a, const Expense& b) {
    return a.Id == b.Id && a.Amount.ToString() == b.Amount.ToString() && a.Description == b.Description &&
           a.Date == b.Date && a.Kind == b.Kind && a.VehicleId == b.VehicleId && a.Flag1 == b.Flag1 &&
           a.ChangeStamp == b.ChangeStamp && a.RecordFlag == b.RecordFlag;
}

bool SameRows(const std::vector<std::shared_ptr<Expense>>& a, const std::vector<std::shared_ptr<Expense>>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return SameExpense(*x, *y); });
}

void EmptyExpenses(const std::filesystem::path& file) {
    SQLite::Database db(file.string(), OpenFlags);
    OpenAsConnectionDoes(db);
    db.exec("DELETE FROM \"Expense\"");
}

int CountExpenses(const std::filesystem::path& file) {
    SQLite::Database db(file.string(), OpenFlags);
    return db.execAndGet("SELECT COUNT(*) FROM \"Expense\"").getInt();
}

// Real time, as commits wait for the disk; repeated, and the medians
// compared, as the machine's noise is of the order of the differences.
void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly(true);
}

// --- 1. Insert 10,000 records in one transaction -----------------------------
// Keys are given with the records (made before the timed part) on both sides,
// so neither pays for drawing random keys.

void Insert_Ours(benchmark::State& state) {
    auto& databases = Databases::Get();
    Databases::Use(databases.InsertFile());
    const Guid vehicle = Databases::VehicleA;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyExpenses(databases.InsertFile());
        auto records = Databases::MakeExpenses(Rows, vehicle, Since, 1);
        auto context = std::make_unique<kelo::AppDbContext>();
        state.ResumeTiming();

        for (const auto& record : records) context->Expense().Add(record);
        const int written = context->SaveChanges();

        state.PauseTiming();
        context.reset();
        records.clear();
        if (written != Rows || CountExpenses(databases.InsertFile()) != Rows) state.SkipWithError("rows not written");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(Insert_Ours)->Apply(Configure);

void Insert_Baseline(benchmark::State& state) {
    auto& databases = Databases::Get();
    const Guid vehicle = Databases::VehicleA;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyExpenses(databases.InsertFile());
        auto records = Databases::MakeExpenses(Rows, vehicle, Since, 1);
        auto db = std::make_unique<SQLite::Database>(databases.InsertFile().string(), OpenFlags);
        OpenAsConnectionDoes(*db);
        state.ResumeTiming();

        InsertBaseline(*db, records);

        state.PauseTiming();
        db.reset();
        records.clear();
        if (CountExpenses(databases.InsertFile()) != Rows) state.SkipWithError("rows not written");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(Insert_Baseline)->Apply(Configure);

// --- 2. Load 10,000 records with a predicate and an ordering -----------------
// A fresh context per run, as each data operation has one; the baseline
// prepares its statement per run too. Both return the shared records the
// application works with.

void LoadRun(benchmark::State& state, bool tracking) {
    auto& databases = Databases::Get();
    Databases::Use(databases.QueryFile());
    for (auto _ : state) {
        state.PauseTiming();
        auto context = std::make_unique<kelo::AppDbContext>();
        state.ResumeTiming();

        auto rows = LoadOurs(*context, Databases::VehicleA, tracking);

        state.PauseTiming();
        if (rows.size() != Rows) state.SkipWithError("wrong number of rows");
        rows.clear();
        context.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void Load_OursNoTracking(benchmark::State& state) { LoadRun(state, false); }
BENCHMARK(Load_OursNoTracking)->Apply(Configure);

void Load_OursTracking(benchmark::State& state) { LoadRun(state, true); }
BENCHMARK(Load_OursTracking)->Apply(Configure);

void Load_Baseline(benchmark::State& state) {
    auto& databases = Databases::Get();
    Databases::Use(databases.QueryFile());
    {
        // Both sides must read the same records.
        kelo::AppDbContext context;
        auto db = OpenLikeContext(databases.QueryFile());
        if (!SameRows(LoadBaseline(*db, Databases::VehicleA), LoadOurs(context, Databases::VehicleA, false)))
            state.SkipWithError("the baseline reads other records");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto db = OpenLikeContext(databases.QueryFile());
        state.ResumeTiming();

        auto rows = LoadBaseline(*db, Databases::VehicleA);

        state.PauseTiming();
        if (rows.size() != Rows) state.SkipWithError("wrong number of rows");
        rows.clear();
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(Load_Baseline)->Apply(Configure);

// --- 3. Find 10,000 records by key -------------------------------------------
// One context per run of 10,000 finds of distinct keys that it does not track
// yet, so every Find reads its row from the table (and then tracks it). The
// no-tracking form runs a key query per record instead.

void Find_Ours(benchmark::State& state) {
    auto& databases = Databases::Get();
    Databases::Use(databases.QueryFile());
    const auto& keys = databases.Keys();
    for (auto _ : state) {
        state.PauseTiming();
        auto context = std::make_unique<kelo::AppDbContext>();
        state.ResumeTiming();

        int found = 0;
        for (const Guid& key : keys) found += context->Expense().Find(key) != nullptr;

        state.PauseTiming();
        if (found != Rows) state.SkipWithError("keys not found");
        context.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(Find_Ours)->Apply(Configure);

void Find_OursNoTracking(benchmark::State& state) {
    auto& databases = Databases::Get();
    Databases::Use(databases.QueryFile());
    const auto& keys = databases.Keys();
    for (auto _ : state) {
        state.PauseTiming();
        auto context = std::make_unique<kelo::AppDbContext>();
        state.ResumeTiming();

        int found = 0;
        for (const Guid& key : keys)
            found += context->Expense().Where(Col<&Expense::Id>() == key).AsNoTracking().FirstOrDefault() != nullptr;

        state.PauseTiming();
        if (found != Rows) state.SkipWithError("keys not found");
        context.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(Find_OursNoTracking)->Apply(Configure);

int FindBaseline(SQLite::Database& db, const std::vector<Guid>& keys) {
    SQLite::Statement select(db, std::string("SELECT ") + ExpenseColumns + " FROM \"Expense\" WHERE \"Id\" = ?1");
    int found = 0;
    for (const Guid& key : keys) {
        const std::string text = key.ToString();
        select.bindNoCopy(1, text);
        if (select.executeStep()) {
            benchmark::DoNotOptimize(ReadExpense(select));
            ++found;
        }
        select.reset();
    }
    return found;
}

void Find_Baseline(benchmark::State& state) {
    auto& databases = Databases::Get();
    for (auto _ : state) {
        state.PauseTiming();
        auto db = OpenLikeContext(databases.QueryFile());
        state.ResumeTiming();

        const int found = FindBaseline(*db, databases.Keys());

        state.PauseTiming();
        if (found != Rows) state.SkipWithError("keys not found");
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(Find_Baseline)->Apply(Configure);

// --- 4. Construct 1,000 contexts on an up-to-date file -----------------------
// Each context takes the connection the previous one gave back (its schema
// already read) and checks the applied schema steps with one query. The
// baseline opens connections with the same settings; the second baseline also
// reads the applied steps, the least a hand-written check would do.

void Context_Ours(benchmark::State& state) {
    Databases::Use(Databases::Get().QueryFile());
    for (auto _ : state)
        for (int i = 0; i < Contexts; ++i) {
            kelo::AppDbContext context;
            benchmark::DoNotOptimize(&context);
        }
    state.SetItemsProcessed(state.iterations() * Contexts);
}
BENCHMARK(Context_Ours)->Apply(Configure);

void Context_BaselineOpen(benchmark::State& state) {
    const std::string file = Databases::Get().QueryFile().string();
    for (auto _ : state)
        for (int i = 0; i < Contexts; ++i) {
            SQLite::Database db(file, OpenFlags);
            OpenAsConnectionDoes(db);
            benchmark::DoNotOptimize(&db);
        }
    state.SetItemsProcessed(state.iterations() * Contexts);
}
BENCHMARK(Context_BaselineOpen)->Apply(Configure);

void Context_BaselineOpenAndCheck(benchmark::State& state) {
    const std::string file = Databases::Get().QueryFile().string();
    for (auto _ : state)
        for (int i = 0; i < Contexts; ++i) {
            SQLite::Database db(file, OpenFlags);
            OpenAsConnectionDoes(db);
            if (AppliedSteps(db).size() != 5) state.SkipWithError("schema steps missing");
        }
    state.SetItemsProcessed(state.iterations() * Contexts);
}
BENCHMARK(Context_BaselineOpenAndCheck)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("operation (ms per run)", {
        {"insert 10,000, one save", "Insert_Ours", "Insert_Baseline"},
        {"load 10,000, no tracking", "Load_OursNoTracking", "Load_Baseline"},
        {"load 10,000, tracking", "Load_OursTracking", "Load_Baseline"},
        {"find 10,000 by key", "Find_Ours", "Find_Baseline"},
        {"find 10,000 by key query, no tracking", "Find_OursNoTracking", "Find_Baseline"},
        {"1,000 contexts vs. plain opens", "Context_Ours", "Context_BaselineOpen"},
        {"1,000 contexts vs. opens + one query", "Context_Ours", "Context_BaselineOpenAndCheck"},
    });
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        if (Databases::Created()) std::filesystem::remove_all(Databases::Get().Folder(), ignored);
    });
}
