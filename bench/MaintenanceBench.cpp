// The maintenance tab as the owner uses it, on one vehicle's 10,000 entries
// with their expenses: one keystroke of the log's search (the facade's read
// with its vehicle, shop, expense and documents, one row model per entry with
// its display texts, the total), against a hand-written SQLiteCpp read of the
// same entries with the same condition and the same joins on the same file
// in the same run; the ratio is printed at the end.
#include "BenchSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/Page.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/MaintenanceFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/viewmodels/MaintenanceListViewModel.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using kelo::Maintenance;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::DependencyService;
using platform::core::Guid;

namespace {

// Each entry gets an expense of its own, so the file holds this many rows in both tables.
constexpr int Rows = 10'000;
// What the owner has typed after two keystrokes: the start of one kind of
// work, and a part of some notes.
constexpr const char* SearchText = "br";

// One database per process, built on first use and shared by both benchmarks, so they read the
// same rows from the same file.
class Database {
public:
    // The first call runs the constructor and so seeds the file. The flag is set only after that,
    // so it stays false if the seeding throws.
    static Database& Get() {
        static Database instance;
        created_ = true;
        return instance;
    }
    // Answers without building anything, whereas asking Get() would seed all the rows.
    static bool Created() { return created_; }

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& File() const { return file_; }
    const Guid& VehicleId() const { return vehicleId_; }

private:
    // folder_ is declared before file_, so it is already initialised when file_ is derived from
    // it.
    Database()
        : folder_(std::filesystem::temp_directory_path() / ("kelo-maintenance-bench-" + std::to_string(::getpid()))),
          file_(folder_ / "logbook.db3") {
        // A folder left by an earlier process with the same id would otherwise add its rows to the
        // new ones.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Must come before the context below, which finds its file through this service. The
        // registration stays in place for the facades the benchmark creates later.
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(file_));
        // Fixes the culture, so the display texts are formatted alike whatever the machine's
        // settings.
        platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo("en-US"));

        kelo::AppDbContext context;
        auto vehicle = std::make_shared<kelo::Vehicle>();
        vehicle->Id = vehicleId_ = Guid::NewGuid();
        vehicle->Name = "Car";
        vehicle->Flag1 = true;
        context.Vehicle().Add(vehicle);
        std::vector<std::shared_ptr<kelo::Shop>> shops;
        for (int i = 0; i < 20; ++i) {
            auto shop = std::make_shared<kelo::Shop>();
            shop->Id = Guid::NewGuid();
            shop->Name = "Workshop " + std::to_string(i);
            shop->Detail1 = "+49 30 " + std::to_string(1000 + i);
            context.Shop().Add(shop);
            shops.push_back(shop);
        }
        const char* works[] = {"Brake pads", "Oil change", "Inspection", "Tyres"};
        for (int i = 0; i < Rows; ++i) {
            auto expense = std::make_shared<kelo::Expense>();
            expense->Id = Guid::NewGuid();
            // The product is reduced first, then 5,000 is added, and the scale of 2 makes the
            // result cents: i = 1 gives 50.37, and i = 2,433 wraps (90,021 to 21) and gives 50.21.
            // Amounts stay between 50.00 and 949.99.
            expense->Amount = Decimal::FromParts(static_cast<std::uint32_t>(5'000 + i * 37 % 90'000), 0, 0, false, 2);
            // The days repeat after 5,000 entries, so entries i and i + 5,000 share a date and tie
            // in the ordering by date.
            expense->Date = DateTime(2012, 1, 1).AddDays(i % 5'000);
            expense->Kind = 8;
            expense->Flag1 = true;
            expense->VehicleId = vehicle->Id;
            context.Expense().Add(expense);
            auto entry = std::make_shared<Maintenance>();
            entry->Id = Guid::NewGuid();
            entry->Name = works[i % 4];
            // Every third entry has no description. Of the others, those with i divisible by 5
            // mention brakes. For "br", 2,500 entries match by name (i divisible by 4) and 1,333
            // by description, 333 of them by both, so the two text conditions find 3,500 entries.
            // Changing these texts or divisors changes how much work a search does.
            if (i % 3) entry->Description = (i % 5 ? "Front and rear, " : "Rear brakes squeal, ") + std::to_string(i % 97);
            entry->Text1 = std::to_string(10'000 + i * 13) + " km";
            entry->Date1 = entry->Date2 = expense->Date;
            entry->VehicleId = vehicle->Id;
            entry->ShopId = shops[static_cast<std::size_t>(i % 20)]->Id;
            entry->ExpenseId = expense->Id;
            entry->ChangeStamp = "2026-01-01T10:00:00.0000000Z";
            context.Maintenance().Add(entry);
        }
        // Everything added above goes out in this one save, which has to be done before
        // PlainReader opens the file on its own connection.
        context.SaveChanges();
    }

    // Static, so that it can be read while no instance exists.
    static inline bool created_ = false;
    std::filesystem::path folder_, file_;
    Guid vehicleId_;
};

// --- The hand-written side ---------------------------------------------------

// The entries the search finds, each with its vehicle's and shop's names, the
// shop's number, its cost and whether it has documents, newest first.
class PlainReader {
public:
    // SQLite knows custom functions per connection, so both must be registered on this one before
    // Search prepares a statement that names them.
    explicit PlainReader(const std::filesystem::path& file) : db_(file.string(), bench::OpenFlags) {
        bench::OpenAsConnectionDoes(db_);
        db_.createFunction("contains_ci", 2, true, nullptr, &bench::ContainsIgnoringCase);
        db_.createFunction("starts_with_ci", 2, true, nullptr, &bench::StartsWithIgnoringCase);
    }

    // The statement is prepared anew on each call, so its compilation is part of the measured
    // time. The left joins keep an entry whose vehicle, shop or expense is missing.
    std::vector<std::shared_ptr<Maintenance>> Search(const Guid& vehicle, const std::string& text) {
        SQLite::Statement select(
            db_, "SELECT m.\"Id\", m.\"Name\", m.\"Description\", m.\"Text1\", m.\"Date1\", m.\"Date2\", m.\"Flag1\", "
                 "m.\"VehicleId\", m.\"ShopId\", m.\"ExpenseId\", m.\"ChangeStamp\", m.\"RecordFlag\", v.\"Name\", "
                 "s.\"Name\", s.\"Detail1\", e.\"Amount\", "
                 "EXISTS (SELECT 1 FROM \"SupportingDocument\" d WHERE d.\"MaintenanceId\" = m.\"Id\") "
                 "FROM \"Maintenance\" m LEFT JOIN \"Vehicle\" v ON v.\"Id\" = m.\"VehicleId\" "
                 "LEFT JOIN \"Shop\" s ON s.\"Id\" = m.\"ShopId\" LEFT JOIN \"Expense\" e ON e.\"Id\" = m.\"ExpenseId\" "
                 "WHERE m.\"RecordFlag\" = 0 AND m.\"VehicleId\" = ?1 AND "
                 "(starts_with_ci(m.\"Name\", ?2) OR contains_ci(m.\"Description\", ?2)) ORDER BY m.\"Date1\" DESC");
        select.bind(1, vehicle.ToString());
        // ?2 stands in both text conditions, so one bind serves the name and the description.
        select.bind(2, text);
        std::vector<std::shared_ptr<Maintenance>> rows;
        while (select.executeStep()) {
            auto m = std::make_shared<Maintenance>();
            // Columns are read by position, so a change to the SELECT list must be carried through
            // to the indices below.
            m->Id = Guid::Parse(bench::TextOf(select.getColumn(0)));
            m->Name = bench::OptionalTextOf(select.getColumn(1));
            m->Description = bench::OptionalTextOf(select.getColumn(2));
            m->Text1 = bench::OptionalTextOf(select.getColumn(3));
            m->Date1 = platform::orm::ParseStoredDateTime(bench::TextOf(select.getColumn(4)));
            m->Date2 = platform::orm::ParseStoredDateTime(bench::TextOf(select.getColumn(5)));
            m->Flag1 = select.getColumn(6).getInt() != 0;
            m->VehicleId = Guid::Parse(bench::TextOf(select.getColumn(7)));
            m->ShopId = Guid::Parse(bench::TextOf(select.getColumn(8)));
            m->ExpenseId = Guid::Parse(bench::TextOf(select.getColumn(9)));
            m->ChangeStamp = bench::OptionalTextOf(select.getColumn(10));
            m->RecordFlag = select.getColumn(11).getInt() != 0;
            // Each row gets its own Vehicle, Shop and Expense objects, filled only with the joined
            // columns.
            m->Vehicle = std::make_shared<kelo::Vehicle>();
            m->Vehicle->Name = bench::OptionalTextOf(select.getColumn(12));
            m->Shop = std::make_shared<kelo::Shop>();
            m->Shop->Name = bench::OptionalTextOf(select.getColumn(13));
            m->Shop->Detail1 = bench::OptionalTextOf(select.getColumn(14));
            m->Expense = std::make_shared<kelo::Expense>();
            m->Expense->Amount = Decimal::Parse(bench::TextOf(select.getColumn(15)));
            m->Documents.emplace();
            // The null element only makes the list non-empty, to say that documents exist; it must
            // not be dereferenced. The seeding adds no documents, so here the list stays empty.
            if (select.getColumn(16).getInt() != 0) m->Documents->push_back(nullptr);
            rows.push_back(std::move(m));
        }
        return rows;
    }

private:
    // Stays open as long as the reader, so searches after the first find the connection already
    // warm.
    SQLite::Database db_;
};

// --- Our side -------------------------------------------------------------------

void Configure(benchmark::internal::Benchmark* family) {
    // Wall-clock time is measured, and of the five repetitions only the aggregates are shown.
    family->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly(true);
}

void SearchKeystroke_ViewModel(benchmark::State& state) {
    // Comes first because it registers the file service that the facades depend on.
    Database::Get();
    // Declared before the list, so it is destroyed after it.
    bench::NoNavigation navigation;
    auto list = std::make_shared<kelo::MaintenanceListViewModel>(std::make_shared<kelo::MaintenanceFacade>(),
                                                                 std::make_shared<kelo::VehicleFacade>(), navigation);
    (void)list->InitializeAsync();
    // Runs the work queued by the initialisation now, so that it does not fall into the first
    // timed search.
    platform::async::Dispatcher::Main().RunUntilIdle();
    std::size_t found = 0;
    for (auto _ : state) {
        auto searching = list->SearchAsync(std::string(SearchText));
        platform::async::Dispatcher::Main().RunUntilIdle();
        // One drain of the dispatcher has to finish the search; otherwise the time would cover
        // only part of the work.
        if (!searching.IsCompleted()) state.SkipWithError("the search did not complete");
        found = list->Records().Count();
    }
    // Both benchmarks report this counter, so a difference in what they find shows in the output.
    state.counters["rows"] = static_cast<double>(found);
}
BENCHMARK(SearchKeystroke_ViewModel)->Apply(Configure);

void SearchKeystroke_Baseline(benchmark::State& state) {
    const auto& database = Database::Get();
    // Built outside the loop, so opening the file and registering the functions are not timed.
    PlainReader reader(database.File());
    std::size_t found = 0;
    for (auto _ : state) {
        // The rows are local to the iteration, so releasing them is timed as well.
        const auto rows = reader.Search(database.VehicleId(), SearchText);
        found = rows.size();
        // Keeps the compiler from dropping a result that is otherwise used only for its size.
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(found);
}
BENCHMARK(SearchKeystroke_Baseline)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    // The last two texts name the benchmark functions registered above, so renaming a function
    // means changing its text here too.
    bench::RatioReporter reporter("operation (ms per call)", {
        {"one search keystroke on 10,000 entries", "SearchKeystroke_ViewModel", "SearchKeystroke_Baseline"},
    });
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        // Checked first, since a run that executed no benchmark has no folder to remove, and Get()
        // would create one.
        if (Database::Created()) std::filesystem::remove_all(Database::Get().Folder(), ignored);
    });
}
