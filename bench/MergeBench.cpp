// The merge of the records fetched from the cloud, against a hand-written
// SQLite upsert doing the same job on the same table: N incoming RecordT01
// records into a table of N rows, half of them matching a row, a quarter of
// N newer on the cloud side and a quarter newer here. Both sides read the
// table, write what is newer or new in one go, and collect the rows to upload
// with their values. Run at 10,000 and 100,000 rows; the ratios are printed
// at the end.
#include "BenchSupport.h"

#include "platform/core/DependencyService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Value.h"
#include "shared/data/UnitOfWork.h"
#include "shared/data/ChangeStamps.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using kelo::RecordT01;
using platform::core::DateTime;
using platform::core::DependencyService;
using platform::core::Guid;
using platform::core::TimeSpan;
using platform::orm::FormatStoredDateTime;

namespace {

const DateTime BaseTime(2024, 3, 1, 8, 0, 0);

std::string Stamp(int seconds) {
    return kelo::ChangeStampText(BaseTime + TimeSpan::FromSeconds(seconds));
}

// For one size: a database file holding the local rows, copied afresh before
// every run, and the incoming records.
class Scenario {
public:
    static Scenario& Get(int rows) {
        static std::map<int, std::unique_ptr<Scenario>> scenarios;
        auto& scenario = scenarios[rows];
        if (!scenario) scenario.reset(new Scenario(rows));
        return *scenario;
    }
    static std::filesystem::path Folder() {
        static const auto folder =
            std::filesystem::temp_directory_path() / ("kelo-merge-bench-" + std::to_string(::getpid()));
        return folder;
    }

    const std::filesystem::path& WorkFile() const { return work_; }
    const std::vector<std::shared_ptr<RecordT01>>& Incoming() const { return incoming_; }

    void Reset() const {
        platform::orm::Connection::Copy(template_, work_);
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(work_));
    }

private:
    explicit Scenario(int rows)
        : template_(Folder() / ("local-" + std::to_string(rows) + ".db3")),
          work_(Folder() / ("work-" + std::to_string(rows) + ".db3")) {
        std::filesystem::create_directories(Folder());
        std::filesystem::remove(template_);
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(template_));
        {
            // The context brings the file to the latest schema.
            kelo::AppDbContext context;
            std::vector<Guid> keys;
            for (int i = 0; i < rows; ++i) keys.push_back(Guid::NewGuid());
            // Rows 0 .. rows/2 - 1 match incoming records: the first quarter is
            // older here, the second newer; the rest are known here only.
            for (int i = 0; i < rows; ++i) {
                auto row = std::make_shared<RecordT01>();
                row->Id = keys[i];
                row->Detail5 = "local " + std::to_string(i);
                row->Text1 = "text";
                row->Date1 = DateTime(2023, 1, 1);
                row->Number1 = i;
                row->ChangeStamp = Stamp(i < rows / 4 ? 10 : 20);
                context.RecordT01().Add(row);
                if (i < rows / 2) {
                    auto incoming = std::make_shared<RecordT01>(*row);
                    incoming->Detail5 = "cloud " + std::to_string(i);
                    incoming->Flag2 = true;
                    incoming->ChangeStamp = Stamp(15);
                    incoming_.push_back(incoming);
                }
            }
            context.SaveChanges();
        }
        // The other half of the incoming records are new.
        for (int i = 0; i < rows / 2; ++i) {
            auto record = std::make_shared<RecordT01>();
            record->Id = Guid::NewGuid();
            record->Detail5 = "new " + std::to_string(i);
            record->Date1 = DateTime(2024, 1, 1);
            record->ChangeStamp = Stamp(15);
            incoming_.push_back(record);
        }
    }

    std::filesystem::path template_;
    std::filesystem::path work_;
    std::vector<std::shared_ptr<RecordT01>> incoming_;
};

// The records the merge is handed are fresh copies, as the cloud fetch makes them.
std::vector<std::shared_ptr<RecordT01>> CopyIncoming(const Scenario& scenario) {
    std::vector<std::shared_ptr<RecordT01>> copies;
    copies.reserve(scenario.Incoming().size());
    for (const auto& record : scenario.Incoming()) copies.push_back(std::make_shared<RecordT01>(*record));
    return copies;
}

void Merge_Ours(benchmark::State& state) {
    const auto& scenario = Scenario::Get(static_cast<int>(state.range(0)));
    std::size_t yielded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scenario.Reset();
        auto incoming = CopyIncoming(scenario);
        state.ResumeTiming();

        kelo::UnitOfWork work(std::make_unique<kelo::AppDbContext>());
        auto result = std::move(work.Repository<RecordT01>().MergeIncomingAsync(std::move(incoming))).Result();
        std::move(work.SaveAsync()).Result();
        yielded = result ? result->size() : 0;
        benchmark::DoNotOptimize(result);
    }
    state.counters["yielded"] = static_cast<double>(yielded);
}

// One local row as the baseline keeps it to hand back for upload.
struct LocalRow {
    std::string id, detail5, text1, date1, stamp;
    bool flag1, flag2, recordFlag;
    int number1;
};

void Merge_Baseline(benchmark::State& state) {
    const auto& scenario = Scenario::Get(static_cast<int>(state.range(0)));
    std::size_t yielded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scenario.Reset();
        auto incoming = CopyIncoming(scenario);
        state.ResumeTiming();

        SQLite::Database db(scenario.WorkFile().string(), bench::OpenFlags);
        bench::OpenAsConnectionDoes(db);
        std::vector<LocalRow> local;
        {
            SQLite::Statement select(db, "SELECT \"Id\", \"Detail5\", \"Text1\", \"Flag1\", \"Flag2\", \"Date1\", "
                                         "\"Number1\", \"ChangeStamp\", \"RecordFlag\" FROM \"RecordT01\"");
            while (select.executeStep())
                local.push_back({select.getColumn(0).getString(), select.getColumn(1).getString(),
                                 select.getColumn(2).getString(), select.getColumn(5).getString(),
                                 select.getColumn(7).getString(), select.getColumn(3).getInt() != 0,
                                 select.getColumn(4).getInt() != 0, select.getColumn(8).getInt() != 0,
                                 select.getColumn(6).getInt()});
        }
        std::unordered_map<std::string, const LocalRow*> byId;
        for (const auto& row : local) byId.emplace(row.id, &row);
        std::unordered_set<std::string> incomingIds;
        std::vector<const LocalRow*> upload;

        SQLite::Transaction transaction(db);
        SQLite::Statement upsert(
            db,
            "INSERT INTO \"RecordT01\" (\"Id\", \"Detail5\", \"Text1\", \"Flag1\", \"Flag2\", \"Date1\", "
            "\"Number1\", \"ChangeStamp\", \"RecordFlag\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
            "ON CONFLICT(\"Id\") DO UPDATE SET \"Detail5\" = excluded.\"Detail5\", \"Text1\" = excluded.\"Text1\", "
            "\"Flag1\" = excluded.\"Flag1\", \"Flag2\" = excluded.\"Flag2\", \"Date1\" = excluded.\"Date1\", "
            "\"Number1\" = excluded.\"Number1\", \"ChangeStamp\" = excluded.\"ChangeStamp\", "
            "\"RecordFlag\" = excluded.\"RecordFlag\" WHERE excluded.\"ChangeStamp\" > \"RecordT01\".\"ChangeStamp\"");
        for (const auto& record : incoming) {
            const std::string id = record->Id.ToString();
            incomingIds.insert(id);
            // Same-format stamps order as texts.
            if (auto it = byId.find(id); it != byId.end() && it->second->stamp > *record->ChangeStamp) {
                upload.push_back(it->second);
                continue;
            }
            upsert.bind(1, id);
            if (record->Detail5)
                upsert.bind(2, *record->Detail5);
            else
                upsert.bind(2);
            if (record->Text1)
                upsert.bind(3, *record->Text1);
            else
                upsert.bind(3);
            upsert.bind(4, record->Flag1 ? 1 : 0);
            upsert.bind(5, record->Flag2 ? 1 : 0);
            upsert.bind(6, FormatStoredDateTime(record->Date1));
            upsert.bind(7, record->Number1);
            upsert.bind(8, *record->ChangeStamp);
            upsert.bind(9, record->RecordFlag ? 1 : 0);
            upsert.exec();
            upsert.reset();
        }
        transaction.commit();
        for (const auto& row : local)
            if (!incomingIds.contains(row.id)) upload.push_back(&row);
        yielded = upload.size();
        benchmark::DoNotOptimize(upload);
    }
    state.counters["yielded"] = static_cast<double>(yielded);
}

BENCHMARK(Merge_Ours)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Merge_Baseline)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("merge (ms per run)", {
        {"10000 rows", "Merge_Ours/10000", "Merge_Baseline/10000"},
        {"100000 rows", "Merge_Ours/100000", "Merge_Baseline/100000"},
    });
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        std::filesystem::remove_all(Scenario::Folder(), ignored);
    });
}
