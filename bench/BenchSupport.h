#pragma once

#include "platform/core/DependencyService.h"
#include "platform/orm/Value.h"
#include "shared/data/Entities.h"
#include "shared/data/IFileService.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// Hands the data layer the database file of a run.
class FileService final : public kelo::IFileService {
public:
    explicit FileService(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path DatabasePath() const override { return path_; }

private:
    std::filesystem::path path_;
};

// --- The hand-written side of the baselines ---------------------------------

// The plain connections open the file as Connection does.
inline const int OpenFlags = SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_FULLMUTEX;

inline void OpenAsConnectionDoes(SQLite::Database& db) {
    db.setBusyTimeout(5000);
    db.exec("PRAGMA foreign_keys = ON");
}

inline constexpr const char* ExpenseColumns =
    "\"Id\", \"Amount\", \"Description\", \"Date\", \"Kind\", \"VehicleId\", \"Flag1\", \"ChangeStamp\", "
    "\"RecordFlag\"";

inline std::string_view TextOf(const SQLite::Column& column) {
    return {column.getText(), static_cast<std::size_t>(column.getBytes())};
}

inline std::optional<std::string> OptionalTextOf(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return std::string(TextOf(column));
}

// The expense of a row selected with ExpenseColumns.
inline std::shared_ptr<kelo::Expense> ReadExpense(const SQLite::Statement& row) {
    using platform::core::Decimal;
    using platform::core::Guid;
    auto e = std::make_shared<kelo::Expense>();
    e->Id = Guid::Parse(TextOf(row.getColumn(0)));
    e->Amount = Decimal::Parse(TextOf(row.getColumn(1)));
    e->Description = OptionalTextOf(row.getColumn(2));
    e->Date = platform::orm::ParseStoredDateTime(TextOf(row.getColumn(3)));
    e->Kind = row.getColumn(4).getInt();
    e->VehicleId = Guid::Parse(TextOf(row.getColumn(5)));
    e->Flag1 = row.getColumn(6).getInt() != 0;
    e->ChangeStamp = OptionalTextOf(row.getColumn(7));
    e->RecordFlag = row.getColumn(8).getInt() != 0;
    return e;
}

// --- Ratios ------------------------------------------------------------------

// One line of the closing table: our benchmark against its baseline, both
// named as Google Benchmark names them ("Name" or "Name/arg").
struct RatioPair {
    std::string what;
    std::string ours;
    std::string baseline;
};

// Prints the console report, then a table with the ratio of each pair, taken
// from the medians of repeated runs (or the single run).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string heading, std::vector<RatioPair> pairs)
        : heading_(std::move(heading)), pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            times_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\n%-44s %12s %12s %8s\n", heading_.c_str(), "ours", "baseline", "ratio");
        for (const auto& pair : pairs_) {
            const auto ours = times_.find(pair.ours);
            const auto baseline = times_.find(pair.baseline);
            if (ours == times_.end() || baseline == times_.end()) continue;
            std::printf("%-44s %12.2f %12.2f %7.2fx\n", pair.what.c_str(), ours->second, baseline->second,
                        ours->second / baseline->second);
        }
    }

private:
    std::string heading_;
    std::vector<RatioPair> pairs_;
    std::map<std::string, double> times_;
};

// Runs the benchmarks the command line selects with repetitions interleaved
// (so that a slow spell of the machine does not fall on one side of a pair
// only; a later flag on the command line wins), prints the ratios, then
// forgets the file service and runs the clean-up.
inline int RunWithRatios(int argc, char** argv, RatioReporter& reporter, const std::function<void()>& cleanUp) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    platform::core::DependencyService::Unregister<kelo::IFileService>();
    cleanUp();
    return 0;
}

} // namespace bench
