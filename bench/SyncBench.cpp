// The first synchronisation of a new installation: 12 kinds × 2,000 records
// come in from the cloud stand-in through the synchronisation view model,
// against copying the same rows between the two database files with
// hand-written SQLite reads and inserts. And a second synchronisation with
// nothing changed, which must write no row and upload nothing.
#include "BenchSupport.h"

#include "head/cloud/CloudServices.h"
#include "platform/async/Dispatcher.h"
#include "platform/cloudkit/Container.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Guid.h"
#include "platform/core/PlatformFolders.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Model.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/facades/SyncedRecordImportFacade.h"
#include "shared/viewmodels/CloudSyncViewModel.h"

#include <unistd.h>

namespace {

using platform::async::Dispatcher;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::DependencyService;
using platform::core::Guid;
using namespace kelo;

// Also enters the check in Scenario's constructor, which expects 12 times this number, 24,000, to
// be uploaded.
constexpr int RecordsPerKind = 2'000;

std::filesystem::path Folder() {
    // The process id keeps runs that overlap in time out of each other's files.
    static const auto folder = std::filesystem::temp_directory_path() / ("kelo-sync-bench-" + std::to_string(::getpid()));
    return folder;
}

void UseDatabase(const std::filesystem::path& file) {
    // Replaces the file service, so contexts opened after this call work on the given file. Which
    // database a step uses therefore depends on the latest call, not on an argument.
    DependencyService::Register<IFileService>(std::make_shared<bench::FileService>(file));
}

void RemoveDatabase(const std::filesystem::path& file) {
    // SQLite keeps its log and journal beside the database under these suffixes, and one left
    // behind could be applied to a new file of the same name. Removing a file that does not exist
    // is not an error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix);
}

// Every synchronised kind with 2,000 rows, each principal row referred to once.
void FillSource() {
    AppDbContext context;
    // One stamp and one fixed date serve the whole filling, so the records differ in ids and
    // numbered texts, not in time.
    const std::string stamp = CurrentChangeStamp();
    const DateTime date(2025, 6, 1, 10, 0, 0);
    for (int i = 0; i < RecordsPerKind; ++i) {
        const std::string n = std::to_string(i);
        auto vehicle = std::make_shared<Vehicle>();
        // Ids are assigned here and not by the database, so later records of the same round can
        // refer to this one before anything is saved.
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = "vehicle " + n;
        vehicle->Text1 = "model " + n;
        vehicle->Date1 = date;
        vehicle->ChangeStamp = stamp;
        context.Vehicle().Add(vehicle);
        auto shop = std::make_shared<Shop>();
        shop->Id = Guid::NewGuid();
        shop->Name = "shop " + n;
        shop->Text1 = "street " + n;
        shop->ChangeStamp = stamp;
        context.Shop().Add(shop);
        auto provider = std::make_shared<RecordT04>();
        provider->Id = Guid::NewGuid();
        provider->Name = "provider " + n;
        provider->ChangeStamp = stamp;
        context.RecordT04().Add(provider);
        auto expense = std::make_shared<Expense>();
        expense->Id = Guid::NewGuid();
        expense->Amount = Decimal::Parse("12.50");
        expense->Description = "expense " + n;
        expense->Date = date;
        expense->VehicleId = vehicle->Id;
        expense->ChangeStamp = stamp;
        context.Expense().Add(expense);
        auto entry = std::make_shared<Maintenance>();
        entry->Id = Guid::NewGuid();
        entry->Name = "maintenance " + n;
        entry->Date1 = entry->Date2 = date;
        entry->VehicleId = vehicle->Id;
        // With the vehicle, the shop and the expense, this record refers to three others, which is
        // why they are created earlier in the round; the supporting document below in turn refers
        // to this one.
        entry->ShopId = shop->Id;
        entry->ExpenseId = expense->Id;
        entry->ChangeStamp = stamp;
        context.Maintenance().Add(entry);
        auto document = std::make_shared<SupportingDocument>();
        document->Id = Guid::NewGuid();
        document->Name = "document " + n;
        document->MaintenanceId = entry->Id;
        document->Date = date;
        // This kind's stamp is given as a DateTime and not as the text most others take, so it
        // gets the fixed date; the same holds for RecordT16 below.
        document->ChangeStamp = date;
        context.SupportingDocument().Add(document);
        auto reading = std::make_shared<RecordT11>();
        reading->Id = Guid::NewGuid();
        reading->Amount1 = Decimal::Parse("1000");
        reading->Amount2 = Decimal::Parse("40.5");
        reading->Amount3 = Decimal::Parse("1.5");
        reading->Date = date;
        reading->VehicleId = vehicle->Id;
        reading->ChangeStamp = stamp;
        context.RecordT11().Add(reading);
        auto contract = std::make_shared<RecordT13>();
        contract->Id = Guid::NewGuid();
        contract->Date1 = contract->Date2 = date;
        contract->RecordT04Id = provider->Id;
        contract->VehicleId = vehicle->Id;
        contract->ChangeStamp = stamp;
        context.RecordT13().Add(contract);
        auto service = std::make_shared<ScheduledService>();
        service->Id = Guid::NewGuid();
        service->Detail5 = "service " + n;
        service->Date1 = date;
        service->VehicleId = vehicle->Id;
        service->ShopId = shop->Id;
        service->ChangeStamp = stamp;
        context.ScheduledService().Add(service);
        auto media = std::make_shared<RecordT16>();
        media->Id = Guid::NewGuid();
        media->Name = "media " + n;
        media->VehicleId = vehicle->Id;
        media->ChangeStamp = media->Date1 = date;
        context.RecordT16().Add(media);
        auto message = std::make_shared<RecordT01>();
        message->Id = Guid::NewGuid();
        message->Detail5 = "message " + n;
        message->Date1 = date;
        message->ChangeStamp = stamp;
        context.RecordT01().Add(message);
        auto contact = std::make_shared<RecordT03>();
        contact->Id = Guid::NewGuid();
        contact->Name = "contact " + n;
        contact->ChangeStamp = stamp;
        context.RecordT03().Add(contact);
    }
    // A single save for the whole 24,000 records.
    context.SaveChanges();
}

void SwitchCloudOn() {
    AppDbContext context;
    // Deleting first makes the result the same whether or not the file already holds a row for
    // code 0: one row with value 1.
    context.Database().ExecuteSqlRaw("DELETE FROM \"KindRecord\" WHERE \"KindCode\" = 0");
    auto row = std::make_shared<KindRecord>();
    row->KindCode = 0;
    row->Value = 1;
    context.Set<KindRecord>().Add(row);
    context.SaveChanges();
}

std::size_t Synchronise(const std::shared_ptr<CloudSyncViewModel>& viewModel) {
    // Drives the dispatcher until the synchronisation is complete, so the caller times the entire
    // run and can read LastRun straight afterwards.
    Dispatcher::Main().RunUntilComplete(viewModel->SyncAllAsync(nullptr));
    std::size_t uploaded = 0;
    for (const auto& kind : viewModel->LastRun()) {
        // A failed kind ends the benchmark with an exception; otherwise a run that skipped work
        // would pass for a fast one.
        if (kind.Failed) throw std::runtime_error("the synchronisation of " + kind.Kind + " failed");
        uploaded += kind.Uploaded;
    }
    return uploaded;
}

// The files of a run: the source installation, whose records the cloud holds;
// an empty installation with the cloud switch on, copied afresh before every
// run; and the cloud folder both use.
class Scenario {
public:
    static Scenario& Get() {
        static Scenario scenario;
        return scenario;
    }

    const std::filesystem::path source = Folder() / "source.db3";
    const std::filesystem::path empty = Folder() / "empty.db3";
    const std::filesystem::path work = Folder() / "work.db3";

    // A new file each time, as a new installation has; the empty one's
    // commits may still lie in its log, which the copy takes along.
    void ResetWork() const {
        // The order counts: the old file and its side files go first, then the copy is made, and
        // the registration comes last, so that contexts opened afterwards see the fresh copy.
        RemoveDatabase(work);
        platform::orm::Connection::Copy(empty, work);
        UseDatabase(work);
    }

private:
    Scenario() {
        // Folders and cloud services have to be in place before the first synchronisation. The
        // empty database is finished before the source is registered, so it gets the cloud switch
        // but none of the records that FillSource writes.
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder() / "personal");
        platform::core::PlatformFolders::SetPersonal(Folder() / "personal");
        head::RegisterCloudServices(std::make_shared<platform::cloudkit::Container>(Folder() / "cloud"));
        UseDatabase(empty);
        SwitchCloudOn();
        UseDatabase(source);
        SwitchCloudOn();
        FillSource();
        // The source's first synchronisation fills the empty cloud.
        const auto viewModel = std::make_shared<CloudSyncViewModel>(std::make_shared<SyncedRecordImportFacade>());
        // 12 × 2,000 = 24,000 uploads are expected. With fewer, the first synchronisation would
        // fetch less than the baseline copies, and the ratio would mean nothing.
        if (Synchronise(viewModel) != 12u * RecordsPerKind) throw std::runtime_error("the cloud was not filled");
    }
};

void FirstSync_Ours(benchmark::State& state) {
    auto& scenario = Scenario::Get();
    std::size_t uploaded = 0;
    for (auto _ : state) {
        // Making the fresh copy and the view model is kept out of the timing, so only the
        // synchronisation itself counts.
        state.PauseTiming();
        scenario.ResetWork();
        const auto viewModel = std::make_shared<CloudSyncViewModel>(std::make_shared<SyncedRecordImportFacade>());
        state.ResumeTiming();
        uploaded = Synchronise(viewModel);
    }
    state.counters["uploaded"] = static_cast<double>(uploaded);
}

// Of the first synchronisation, the part that only reads the cloud stand-in:
// every kind's fetch, as the view model makes it.
void FirstSync_FetchOnly(benchmark::State& state) {
    // Called for its effect alone: it registers the cloud services and fills the cloud that the
    // fetches read.
    Scenario::Get();
    std::size_t fetched = 0;
    for (auto _ : state) {
        fetched = 0;
// KELO_SYNCED_KINDS applies this to its record types one by one, and each fetch completes before
// the next starts. The sum restarts in each pass, so the counter shows one pass's records.
#define KELO_FETCH(R) fetched += Dispatcher::Main().RunUntilComplete(GetCloudService<R>()->GetAllAsync()).size();
        KELO_SYNCED_KINDS(KELO_FETCH)
#undef KELO_FETCH
    }
    state.counters["records"] = static_cast<double>(fetched);
}

// The same rows read from the source file and inserted into the empty one,
// table by table in the order of their references, in one transaction.
void FirstSync_Baseline(benchmark::State& state) {
    auto& scenario = Scenario::Get();
    // Written out by hand, so a further synchronised kind has to be added here, after the tables
    // it refers to.
    const char* tables[] = {"Vehicle", "Shop", "RecordT04", "Expense", "Maintenance", "SupportingDocument",
                            "RecordT11", "RecordT13", "ScheduledService", "RecordT16", "RecordT01", "RecordT03"};
    std::size_t copied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scenario.ResetWork();
        state.ResumeTiming();
        // Opening both connections lies inside the timed part, as do preparing the statements and
        // the commit.
        SQLite::Database from(scenario.source.string(), SQLite::OPEN_READONLY);
        SQLite::Database to(scenario.work.string(), bench::OpenFlags);
        bench::OpenAsConnectionDoes(to);
        SQLite::Transaction transaction(to);
        copied = 0;
        for (const char* table : tables) {
            // SELECT * and an INSERT without column names match columns by position, so both files
            // must have the table with the same columns in the same order.
            SQLite::Statement read(from, std::string("SELECT * FROM \"") + table + "\"");
            const int columns = read.getColumnCount();
            std::string insert = std::string("INSERT INTO \"") + table + "\" VALUES (";
            // Builds one placeholder per column: three columns give "?, ?, ?" after the opening
            // bracket.
            for (int c = 0; c < columns; ++c) insert += c == 0 ? "?" : ", ?";
            SQLite::Statement write(to, insert + ")");
            while (read.executeStep()) {
                for (int c = 0; c < columns; ++c) {
                    const auto column = read.getColumn(c);
                    // NULL has to be bound explicitly: resetting a statement keeps its bindings,
                    // so the previous row's value would otherwise be inserted again. Columns count
                    // from 0 when read and parameters from 1 when bound, hence c + 1.
                    if (column.isNull()) write.bind(c + 1);
                    else if (column.isInteger()) write.bind(c + 1, column.getInt64());
                    else if (column.isBlob()) write.bind(c + 1, column.getBlob(), column.getBytes());
                    else write.bind(c + 1, column.getText());
                }
                write.exec();
                write.reset();
                ++copied;
            }
        }
        // Leaving the block without this commit would roll the inserted rows back.
        transaction.commit();
    }
    state.counters["rows"] = static_cast<double>(copied);
}

// Nothing changed since the last synchronisation: nothing may be written or
// uploaded. Rows written are seen through the database's data version, which
// another connection's commit of a change moves.
void SecondSync_Ours(benchmark::State& state) {
    auto& scenario = Scenario::Get();
    scenario.ResetWork();
    // Brings the working copy level with the cloud before the timing, so the runs in the loop find
    // nothing changed.
    Synchronise(std::make_shared<CloudSyncViewModel>(std::make_shared<SyncedRecordImportFacade>()));
    // The data version can be compared only between readings on one connection, and it ignores
    // that connection's own writes. So a single watcher, which does not write, stays open across
    // the runs.
    SQLite::Database watcher(scenario.work.string(), SQLite::OPEN_READONLY);
    const auto dataVersion = [&watcher] { return watcher.execAndGet("PRAGMA data_version").getInt64(); };
    std::size_t uploaded = 0;
    std::int64_t writes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto viewModel = std::make_shared<CloudSyncViewModel>(std::make_shared<SyncedRecordImportFacade>());
        const auto before = dataVersion();
        state.ResumeTiming();
        // Added up over the runs, unlike in FirstSync_Ours, so an upload in any of them makes the
        // final check fail.
        uploaded += Synchronise(viewModel);
        state.PauseTiming();
        // Adds at most 1 per run, however many commits moved the version, so the counter tells how
        // many runs wrote and not how many rows.
        writes += dataVersion() != before ? 1 : 0;
        // The timer has to be running again at the end of the pass, because the next pass, or the
        // end of the loop, stops it once more.
        state.ResumeTiming();
    }
    state.counters["uploaded"] = static_cast<double>(uploaded);
    state.counters["runs_that_wrote"] = static_cast<double>(writes);
    if (uploaded != 0 || writes != 0) state.SkipWithError("a synchronisation with nothing changed wrote or uploaded");
}

// Three iterations are set instead of letting the library choose, as a pass is long and needs a
// fresh copy. Three repetitions call the function three times, which makes nine runs.
BENCHMARK(FirstSync_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);
BENCHMARK(FirstSync_FetchOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);
BENCHMARK(FirstSync_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);
BENCHMARK(SecondSync_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("first synchronisation (ms per run)", {
        {"12 kinds x 2000 records", "FirstSync_Ours", "FirstSync_Baseline"},
        {"of it, the fetches from the cloud stand-in", "FirstSync_FetchOnly", "FirstSync_Baseline"},
    });
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        // Needs no check whether the scenario was built: Folder only computes a path, and removing
        // a folder that does not exist is not an error.
        std::filesystem::remove_all(Folder(), ignored);
    });
}
