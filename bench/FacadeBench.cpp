// Every read of a page goes through a data facade, which pays for a context
// of its own per call: the connection is opened, the schema checked, a unit
// of work and a store built, the row read and everything disposed. Measured
// here on the read of one expense by key, against the same read through one
// long-lived hand-written SQLiteCpp connection with a prepared statement, on
// the same file in the same run; the ratio is printed at the end.
#include "BenchSupport.h"

#include "platform/core/DependencyService.h"
#include "platform/orm/Value.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/ExpenseFacade.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

using kelo::Expense;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::DependencyService;
using platform::core::Guid;

namespace {

// A logbook of a few years: the reads pick their keys among these rows.
constexpr int Rows = 2'000;

// The database file of this run, with its schema, one vehicle and its
// expenses, and the keys of those expenses in a fixed order.
class Database {
public:
    static Database& Get() {
        static Database instance;
        created_ = true;
        return instance;
    }
    static bool Created() { return created_; }

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& File() const { return file_; }
    // The key the n-th read asks for.
    const Guid& Key(std::size_t n) const { return keys_[n % keys_.size()]; }

private:
    Database()
        : folder_(std::filesystem::temp_directory_path() / ("kelo-facade-bench-" + std::to_string(::getpid()))),
          file_(folder_ / "logbook.db3") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(file_));

        kelo::AppDbContext context;
        auto vehicle = std::make_shared<kelo::Vehicle>();
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = "Car";
        context.Vehicle().Add(vehicle);
        for (int i = 0; i < Rows; ++i) {
            auto e = std::make_shared<Expense>();
            e->Id = Guid::NewGuid();
            e->Amount = Decimal::FromParts(static_cast<std::uint32_t>(1'000 + i * 37 % 90'000), 0, 0, false, 2);
            if (i % 4) e->Description = "Fuel, station " + std::to_string(i % 97);
            e->Date = DateTime(2020, 1, 1).AddDays(i % 1'500);
            e->Kind = i % 7;
            e->VehicleId = vehicle->Id;
            e->ChangeStamp = "2026-01-01T10:00:00.0000000Z";
            context.Expense().Add(e);
            keys_.push_back(e->Id);
        }
        context.SaveChanges();
    }

    static inline bool created_ = false;
    std::filesystem::path folder_, file_;
    std::vector<Guid> keys_;
};

// --- The hand-written side ---------------------------------------------------

// One connection as Connection opens its own, and the statement of the read,
// prepared once and reused for every key.
class PlainReader {
public:
    explicit PlainReader(const std::filesystem::path& file)
        : db_(file.string(), bench::OpenFlags),
          select_(db_, std::string("SELECT ") + bench::ExpenseColumns + " FROM \"Expense\" WHERE \"Id\" = ?1") {
        bench::OpenAsConnectionDoes(db_);
    }

    std::shared_ptr<Expense> Read(const Guid& key) {
        const std::string text = key.ToString();
        select_.bindNoCopy(1, text);
        std::shared_ptr<Expense> e;
        if (select_.executeStep()) e = bench::ReadExpense(select_);
        select_.reset();
        return e;
    }

private:
    SQLite::Database db_;
    SQLite::Statement select_;
};

// Real time, as the connection's open waits for the file system; repeated,
// and the medians compared, as the machine's noise is of the order of the
// differences.
void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(10)->DisplayAggregatesOnly(true);
}

// --- One read of one record by key -------------------------------------------

void ReadOne_Facade(benchmark::State& state) {
    const auto& database = Database::Get();
    kelo::ExpenseFacade facade;
    std::size_t n = 0;
    for (auto _ : state) {
        const Guid& key = database.Key(n++);
        auto reading = facade.GetByIdAsync(key);
        if (!reading.IsCompleted()) {
            state.SkipWithError("the read did not complete at once");
            break;
        }
        const auto expense = std::move(reading).Result();
        if (!expense || expense->Id != key) {
            state.SkipWithError("wrong record");
            break;
        }
        benchmark::DoNotOptimize(expense.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadOne_Facade)->Apply(Configure);

void ReadOne_Baseline(benchmark::State& state) {
    const auto& database = Database::Get();
    PlainReader reader(database.File());
    std::size_t n = 0;
    for (auto _ : state) {
        const Guid& key = database.Key(n++);
        const auto expense = reader.Read(key);
        if (!expense || expense->Id != key) {
            state.SkipWithError("wrong record");
            break;
        }
        benchmark::DoNotOptimize(expense.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadOne_Baseline)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("operation (us per call)", {
        {"read one expense by key", "ReadOne_Facade", "ReadOne_Baseline"},
    });
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        if (Database::Created()) std::filesystem::remove_all(Database::Get().Folder(), ignored);
    });
}
