// The expense list as the owner uses it, on one vehicle's 10,000 expenses:
// the list view model's load of the rows (the facade's read, one model per
// row with its display texts, the total) and one keystroke of its search,
// each against a hand-written SQLiteCpp read of the same rows with the same
// condition on the same file in the same run; the ratios are printed at the end.
#include "BenchSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/viewmodels/ExpenseListViewModel.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using kelo::Expense;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::DependencyService;
using platform::core::Guid;

namespace {

constexpr int Rows = 10'000;
// What the owner has typed after two keystrokes: a part of a kind's name
// ("Fuel") that also stands in some descriptions.
constexpr const char* SearchText = "fu";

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
    const Guid& VehicleId() const { return vehicleId_; }

private:
    Database()
        : folder_(std::filesystem::temp_directory_path() / ("kelo-expense-bench-" + std::to_string(::getpid()))),
          file_(folder_ / "logbook.db3") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(file_));
        platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo("en-US"));

        kelo::AppDbContext context;
        auto vehicle = std::make_shared<kelo::Vehicle>();
        vehicle->Id = vehicleId_ = Guid::NewGuid();
        vehicle->Name = "Car";
        vehicle->Text1 = "Model";
        vehicle->Detail9 = "K-AB 1";
        vehicle->Flag1 = true;
        context.Vehicle().Add(vehicle);
        constexpr int kinds[] = {0, 9, 2, 3, 11, 8, 7, 1, 12};
        for (int i = 0; i < Rows; ++i) {
            auto e = std::make_shared<Expense>();
            e->Id = Guid::NewGuid();
            e->Amount = Decimal::FromParts(static_cast<std::uint32_t>(1'000 + i * 37 % 90'000), 0, 0, false, 2);
            if (i % 4) e->Description = (i % 3 ? "Station " : "Refuel at ") + std::to_string(i % 97);
            e->Date = DateTime(2012, 1, 1).AddDays(i % 5'000);
            e->Kind = kinds[i % 9];
            e->VehicleId = vehicle->Id;
            e->ChangeStamp = "2026-01-01T10:00:00.0000000Z";
            context.Expense().Add(e);
        }
        context.SaveChanges();
    }

    static inline bool created_ = false;
    std::filesystem::path folder_, file_;
    Guid vehicleId_;
};

// --- The hand-written side ---------------------------------------------------

// The rows of the list, each with its vehicle's name, newest first.
class PlainReader {
public:
    explicit PlainReader(const std::filesystem::path& file) : db_(file.string(), bench::OpenFlags) {
        bench::OpenAsConnectionDoes(db_);
        db_.createFunction("contains_ci", 2, true, nullptr, &bench::ContainsIgnoringCase);
    }

    std::vector<std::shared_ptr<Expense>> Read(const std::string& where, const std::vector<std::string>& values) {
        SQLite::Statement select(db_, std::string("SELECT ") + Columns() + ", v.\"Name\" FROM \"Expense\" e " +
                                          "LEFT JOIN \"Vehicle\" v ON v.\"Id\" = e.\"VehicleId\" WHERE " + where +
                                          " ORDER BY e.\"Date\" DESC");
        for (std::size_t i = 0; i < values.size(); ++i) select.bind(static_cast<int>(i + 1), values[i]);
        std::vector<std::shared_ptr<Expense>> rows;
        while (select.executeStep()) {
            auto e = bench::ReadExpense(select);
            e->Vehicle = std::make_shared<kelo::Vehicle>();
            e->Vehicle->Name = bench::OptionalTextOf(select.getColumn(9));
            rows.push_back(std::move(e));
        }
        return rows;
    }

private:
    static std::string Columns() {
        return "e.\"Id\", e.\"Amount\", e.\"Description\", e.\"Date\", e.\"Kind\", e.\"VehicleId\", e.\"Flag1\", "
               "e.\"ChangeStamp\", e.\"RecordFlag\"";
    }

    SQLite::Database db_;
};

// --- Our side -------------------------------------------------------------------

// The list of the vehicle, loaded once, on the all-years option.
std::shared_ptr<kelo::ExpenseListViewModel> OpenList(bench::NoNavigation& navigation) {
    auto list = std::make_shared<kelo::ExpenseListViewModel>(std::make_shared<kelo::ExpenseFacade>(),
                                                             std::make_shared<kelo::VehicleFacade>(), navigation);
    (void)list->InitializeAsync();
    platform::async::Dispatcher::Main().RunUntilIdle();
    list->SetSelectedYearIndex(static_cast<int>(list->YearOptions().Count()) - 1);
    return list;
}

void Run(benchmark::State& state, const platform::async::Task<>& task) {
    platform::async::Dispatcher::Main().RunUntilIdle();
    if (!task.IsCompleted()) state.SkipWithError("the load did not complete");
}

void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly(true);
}

void LoadRows_ViewModel(benchmark::State& state) {
    Database::Get();
    bench::NoNavigation navigation;
    const auto list = OpenList(navigation);
    for (auto _ : state) {
        auto loading = list->LoadExpensesAsync();
        Run(state, loading);
        if (list->Expenses().Count() != Rows) state.SkipWithError("wrong rows");
    }
}
BENCHMARK(LoadRows_ViewModel)->Apply(Configure);

void LoadRows_Baseline(benchmark::State& state) {
    const auto& database = Database::Get();
    PlainReader reader(database.File());
    for (auto _ : state) {
        const auto rows = reader.Read("e.\"VehicleId\" = ?1", {database.VehicleId().ToString()});
        if (rows.size() != Rows) state.SkipWithError("wrong rows");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(LoadRows_Baseline)->Apply(Configure);

void SearchKeystroke_ViewModel(benchmark::State& state) {
    Database::Get();
    bench::NoNavigation navigation;
    const auto list = OpenList(navigation);
    std::size_t found = 0;
    for (auto _ : state) {
        auto searching = list->SearchAsync(std::string(SearchText));
        Run(state, searching);
        found = list->Expenses().Count();
    }
    state.counters["rows"] = static_cast<double>(found);
}
BENCHMARK(SearchKeystroke_ViewModel)->Apply(Configure);

void SearchKeystroke_Baseline(benchmark::State& state) {
    const auto& database = Database::Get();
    PlainReader reader(database.File());
    // The same condition: the vehicle, the listed rows, and the text in the
    // description or a kind whose name holds it ("Fuel": kind 0).
    std::size_t found = 0;
    for (auto _ : state) {
        const auto rows = reader.Read("e.\"RecordFlag\" = 0 AND e.\"VehicleId\" = ?1 AND "
                                      "(contains_ci(e.\"Description\", ?2) OR e.\"Kind\" IN (0))",
                                      {database.VehicleId().ToString(), SearchText});
        found = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(found);
}
BENCHMARK(SearchKeystroke_Baseline)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("operation (ms per call)", {
        {"load one vehicle's 10,000 expenses", "LoadRows_ViewModel", "LoadRows_Baseline"},
        {"one search keystroke on them", "SearchKeystroke_ViewModel", "SearchKeystroke_Baseline"},
    });
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        if (Database::Created()) std::filesystem::remove_all(Database::Get().Folder(), ignored);
    });
}
