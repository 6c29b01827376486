#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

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
// only; a later flag on the command line wins), then prints the ratios.
inline int RunRatioBenchmarks(int argc, char** argv, RatioReporter& reporter) {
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
    return 0;
}

} // namespace bench
