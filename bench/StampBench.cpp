// Change stamps are written on every stored change and parsed for every
// record a merge compares, so their cost is measured against a hand-written
// fixed-format baseline.
#include "shared/data/ChangeStamps.h"

#include "platform/core/Clock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

using namespace platform::core;

namespace {

constexpr long long TicksPerSecond = 10'000'000;

// Days from 0001-01-01 to the given date in the proleptic Gregorian calendar.
long long DaysFromCivil(int y, int m, int d) {
    // before[m - 1] counts the days ahead of month m in a common year; a leap year's extra day is
    // added from March on. For 2026-12-17 the 2025 whole years give 739125 + 506 - 20 + 5 = 739616
    // days, and 334 + 16 more make 739966.
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    long long years = y - 1;
    long long days = years * 365 + years / 4 - years / 100 + years / 400 + before[m - 1] + d - 1;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return days + (leap && m > 2 ? 1 : 0);
}

std::string BaselineFormat(const DateTime& t) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second(), t.Ticks() % TicksPerSecond);
    return buffer;
}

long long BaselineParse(const std::string& text) {
    int y, mo, d, h, mi, s;
    long long fraction;
    // Seven fraction digits are ticks already, so the value enters the sum unscaled. If fewer than
    // seven fields convert, the result is -1, which no date from year 1 on can give.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%7lldZ", &y, &mo, &d, &h, &mi, &s, &fraction) != 7) return -1;
    return ((DaysFromCivil(y, mo, d) * 24 + h) * 60 + mi) * 60 * TicksPerSecond + s * TicksPerSecond + fraction;
}

const DateTime Sample = DateTime(2026, 12, 17, 7, 40, 4).AddTicks(1234567);

void StampFormat_Ours(benchmark::State& state) {
    // The fixed clock makes CurrentChangeStamp format the same moment as the baseline does, and
    // setting it before the loop keeps it out of the timing.
    Clock::Override clock(std::make_shared<FixedClock>(Sample));
    for (auto _ : state) benchmark::DoNotOptimize(kelo::CurrentChangeStamp());
}
BENCHMARK(StampFormat_Ours);

void StampFormat_Baseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BaselineFormat(Sample));
}
BENCHMARK(StampFormat_Baseline);

void StampParse_Ours(benchmark::State& state) {
    const std::optional<std::string> stamp = BaselineFormat(Sample);
    for (auto _ : state) benchmark::DoNotOptimize(kelo::ReadChangeStamp(stamp));
}
BENCHMARK(StampParse_Ours);

void StampParse_Baseline(benchmark::State& state) {
    const std::string stamp = BaselineFormat(Sample);
    // Checked once before the timing: after SkipWithError the loop does not run, so a wrong
    // baseline yields no figure to compare with.
    if (BaselineParse(stamp) != Sample.Ticks()) state.SkipWithError("baseline parse is wrong");
    for (auto _ : state) benchmark::DoNotOptimize(BaselineParse(stamp));
}
BENCHMARK(StampParse_Baseline);

} // namespace
