// The statistics tab on one vehicle's 10,000 expenses over ten years: the
// overview view model's load (the ring's nine kind totals and the nine
// cards' period points, each card on its stored window) against a
// hand-written read that groups the same rows by kind and month in SQL and
// sums their stored decimal texts with Decimal; and the whole tab drawn to
// HTML against writing the same charts' SVG markup by hand. The ratios are
// printed at the end.
#include "BenchSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/charts/ChartLayout.h"
#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/NumberFormat.h"
#include "platform/forms/Application.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/Page.h"
#include "platform/web/render/Html.h"
#include "platform/web/render/Screen.h"
#include "shared/app/AppResources.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/ChartDataFacade.h"
#include "shared/data/facades/ThemeFacade.h"
#include "shared/pages/ChartOverviewPage.h"
#include "shared/ui/ChartKinds.h"
#include "shared/viewmodels/ChartPoints.h"
#include "shared/viewmodels/SummaryViewModel.h"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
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
// The windows the cards were set to, by charted kind (option codes): a mix
// of months and years, as an owner leaves them.
const std::map<int, int> Windows{{7, 1}, {8, 4}, {0, 6}, {2, 5}, {1, 0}, {9, 6}, {3, 3}, {11, 1}, {12, 4}};

// The test data shared by the benchmarks, built by the first call of Get and reused afterwards, so
// it is paid for once per process. Each benchmark calls Get, directly or through Tab, before it
// touches the data, because the constructor also registers the file service and sets the culture.
class Database {
public:
    static Database& Get() {
        static Database instance;
        // Set after the instance is built, so a constructor that throws leaves the flag false.
        created_ = true;
        return instance;
    }
    static bool Created() { return created_; }

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& File() const { return file_; }
    const Guid& VehicleId() const { return vehicleId_; }

private:
    Database()
        : folder_(std::filesystem::temp_directory_path() / ("kelo-statistics-bench-" + std::to_string(::getpid()))),
          file_(folder_ / "logbook.db3") {
        // A process id can come round again, so a folder left by an earlier run is cleared before
        // the new one is made.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Registered before the seeding and before the context below, so that both work on the
        // file in this folder.
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(file_));
        // A fixed culture keeps captions and number texts independent of the machine's settings;
        // Draw_Baseline later formats with this same current culture.
        platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo("en-US"));
        (void)kelo::ThemeFacade().SeedDefaultKindsAsync();
        // The seeding's task is discarded above, so running the dispatcher until it is idle is
        // what lets it finish. The loop over KindRecord further down changes existing rows and
        // adds none, so they have to be there by then.
        platform::async::Dispatcher::Main().RunUntilIdle();

        kelo::AppDbContext context;
        auto vehicle = std::make_shared<kelo::Vehicle>();
        // The id is kept in the class as well, because Load_Baseline filters its SQL by it.
        vehicle->Id = vehicleId_ = Guid::NewGuid();
        vehicle->Name = "Car";
        vehicle->Text1 = "Model";
        vehicle->Detail9 = "K-AB 1";
        vehicle->Flag1 = true;
        context.Vehicle().Add(vehicle);
        // Ten kinds taken in turn give 1,000 expenses each. Kind 4 has no entry in Windows.
        constexpr int kinds[] = {0, 9, 2, 3, 11, 8, 7, 1, 12, 4};
        const DateTime today = platform::core::Clock::Today();
        for (int i = 0; i < Rows; ++i) {
            auto e = std::make_shared<Expense>();
            e->Id = Guid::NewGuid();
            // The amount is built in hundredths, scale 2, and stays between 10.00 and 909.99: i =
            // 1 gives 1037, which is 10.37, and i = 2433 wraps round to 1021, which is 10.21.
            e->Amount = Decimal::FromParts(static_cast<std::uint32_t>(1'000 + i * 37 % 90'000), 0, 0, false, 2);
            // Dates run from today back 3,649 days and then start again, so a day holds two or
            // three expenses. As 3,650 is a multiple of ten, the expenses of one day share one
            // kind, and a kind returns every tenth day.
            e->Date = today.AddDays(-(i % 3'650));
            e->Kind = kinds[i % 10];
            e->VehicleId = vehicle->Id;
            e->ChangeStamp = "2026-01-01T10:00:00.0000000Z";
            context.Expense().Add(e);
        }
        // Windows is keyed by charted kind while the rows carry option codes, so the key is
        // converted before the comparison. Rows that match no entry keep their seeded value.
        for (const auto& row : context.KindRecord().Query().ToList())
            for (const auto& [kind, option] : Windows)
                if (row->KindCode == kelo::ChartKindToOptionKind(kind)) {
                    row->Value = option;
                    context.KindRecord().Update(row);
                }
        context.SaveChanges();
    }

    // Kept outside the instance so that main can ask whether the data exists without building it.
    static inline bool created_ = false;
    std::filesystem::path folder_, file_;
    Guid vehicleId_;
};

void Configure(benchmark::internal::Benchmark* family) {
    // Shared by both sides of a ratio so that they are measured alike: wall-clock time in
    // milliseconds, five repetitions, with only the aggregates displayed.
    family->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly(true);
}

// --- the load -------------------------------------------------------------------

void Load_ViewModel(benchmark::State& state) {
    Database::Get();
    bench::NoNavigation navigation;
    auto overview = std::make_shared<kelo::SummaryViewModel>(std::make_shared<kelo::ChartDataFacade>(), navigation);
    (void)overview->LoadVehiclesAsync();
    // Finishes loading the vehicles before the timing starts; the loop then measures
    // LoadStatisticsAsync alone.
    platform::async::Dispatcher::Main().RunUntilIdle();
    for (auto _ : state) {
        auto loading = overview->LoadStatisticsAsync();
        platform::async::Dispatcher::Main().RunUntilIdle();
        // An idle dispatcher does not prove that the load finished, so the task is asked too. The
        // nine totals guard against timing a load that found no data.
        if (!loading.IsCompleted() || overview->KindTotals().Count() != 9) state.SkipWithError("wrong load");
    }
    // This counts the points of kind 0 alone, whereas the counter of the same name in
    // Load_Baseline adds up the points of its cards.
    state.counters["points"] = static_cast<double>(overview->PointsOfKind(0).Count());
}
BENCHMARK(Load_ViewModel)->Apply(Configure);

// The same result by hand: per kind and month in SQL, the amounts summed
// from their texts; the ring's totals over everything, the cards' points
// per month or year of their windows.
void Load_Baseline(benchmark::State& state) {
    const auto& database = Database::Get();
    SQLite::Database db(database.File().string(), bench::OpenFlags);
    // The connection is opened and set up once, outside the timing; the options and the grouped
    // rows are read anew in each pass.
    bench::OpenAsConnectionDoes(db);
    std::size_t points = 0;
    for (auto _ : state) {
        std::map<int, int> options;
        SQLite::Statement kinds(db, "SELECT \"KindCode\", \"Value\" FROM \"KindRecord\"");
        while (kinds.executeStep()) options[kinds.getColumn(0).getInt()] = kinds.getColumn(1).getInt();
        // The first seven characters of the date text are its year and month, such as 2026-03. The
        // amounts are joined with spaces and not added up in SQL, so that the sums are made in
        // Decimal and not in floating point.
        SQLite::Statement grouped(db, "SELECT \"Kind\", substr(\"Date\", 1, 7), group_concat(\"Amount\", ' ') "
                                      "FROM \"Expense\" WHERE \"VehicleId\" = ?1 AND \"RecordFlag\" = 0 "
                                      "GROUP BY \"Kind\", substr(\"Date\", 1, 7) ORDER BY 1, 2");
        grouped.bind(1, database.VehicleId().ToString());
        std::map<int, Decimal> totals;
        std::map<int, std::map<std::string, Decimal>> months;
        while (grouped.executeStep()) {
            const int kind = grouped.getColumn(0).getInt();
            Decimal sum;
            std::string_view amounts = bench::TextOf(grouped.getColumn(2));
            // Takes one amount off the front per pass. With "10.37 20.11" the first pass parses
            // 10.37 and keeps "20.11"; the second finds no space, parses the rest and leaves the
            // view empty, which ends the loop. The view is used up before the next executeStep,
            // which may invalidate the column's text.
            while (!amounts.empty()) {
                const auto end = amounts.find(' ');
                sum += Decimal::Parse(amounts.substr(0, end));
                amounts = end == std::string_view::npos ? std::string_view() : amounts.substr(end + 1);
            }
            totals[kind] += sum;
            // A plain assignment is enough because the grouping returns a kind and month once; the
            // kind's total above has to add up over its months.
            months[kind][std::string(bench::TextOf(grouped.getColumn(1)))] = sum;
        }
        const DateTime now = platform::core::Clock::Now();
        points = 0;
        for (const int kind : kelo::statistics::CardKinds) {
            // A kind without a stored row is read as option 0, since operator[] creates the
            // missing entry.
            const auto period = kelo::PeriodForOption(options[kelo::ChartKindToOptionKind(kind)]);
            std::map<std::string, Decimal> periods;
            const std::string start = period.Start.ToString("yyyy-MM");
            // Months compare correctly as texts because year and month have fixed widths:
            // "2025-11" sorts before "2026-02". For a window in years the key is cut to its first
            // four characters, so the months of a year fall into one sum.
            for (const auto& [month, sum] : months[kind])
                if (month >= start) periods[period.ByYears ? month.substr(0, 4) : month] += sum;
            // Walks from the oldest period to the current one: a count of 3 gives offsets -2, -1
            // and 0. A period without expenses is created by operator[] and still counts as a
            // point.
            for (int i = period.Count - 1; i >= 0; --i) {
                const DateTime date = period.ByYears ? now.AddYears(-i) : now.AddMonths(-i);
                benchmark::DoNotOptimize(periods[date.ToString(period.ByYears ? "yyyy" : "yyyy-MM")]);
                ++points;
            }
        }
        benchmark::DoNotOptimize(totals);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(Load_Baseline)->Apply(Configure);

// --- the drawing ----------------------------------------------------------------

class NoImages final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const platform::forms::ImageSource&) override { return {}; }
};

// The members' order matters: screen is constructed from app and images, so both have to be
// declared before it. They also outlive it, as destruction runs the other way.
struct Tab {
    platform::forms::Application app;
    std::shared_ptr<kelo::ChartOverviewPage> page;
    NoImages images;
    platform::web::Screen screen{app, images};

    Tab() {
        // The database comes before the page, so that the file service, the culture and the rows
        // are in place when the page starts to load. Running the dispatcher afterwards completes
        // that load, which leaves only the drawing to the timed loops.
        Database::Get();
        page = std::make_shared<kelo::ChartOverviewPage>();
        app.SetMainPage(page);
        platform::async::Dispatcher::Main().RunUntilIdle();
    }
};

void Draw_Renderers(benchmark::State& state) {
    Tab tab;
    std::string html;
    for (auto _ : state) {
        // The string is reused, so after the first pass its buffer is normally large enough and
        // growing it hardly enters the figures. Draw_Baseline does the same.
        html.clear();
        platform::web::WriteHtml(tab.screen.Draw(*tab.page), html);
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["bytes"] = static_cast<double>(html.size());
}
BENCHMARK(Draw_Renderers)->Apply(Configure);

// The ring's and the cards' markup written by hand from the same points
// and the same geometry: the same elements and attributes the chart
// renderer writes (buttons with their labels, tick and category texts, the
// legend, the hidden table of the values), numbers in the same culture's format.
void Draw_Baseline(benchmark::State& state) {
    namespace geo = platform::charts::layout;
    using platform::core::NumberFormat;
    // The tab serves here only as the source of loaded points; its screen is not drawn.
    Tab tab;
    auto& model = *tab.page->ViewModel();
    const auto culture = platform::core::CultureInfo::CurrentCulture();
    std::string html;
    // Holds one formatted piece at a time. snprintf cuts off what does not fit, so a longer format
    // or caption needs a larger buffer.
    char buffer[512];
    const auto table = [&](const std::string& label, const kelo::ChartPointCollection& points) {
        html += "<table class=\"k-visually-hidden\"><caption>" + label + "</caption>";
        for (const auto& point : points)
            html += "<tr><th scope=\"row\">" + point->Caption.value_or("") + "</th><td>" +
                    NumberFormat::Number(point->Amount, 2, culture) + "</td></tr>";
        html += "</table>";
    };
    for (auto _ : state) {
        html.clear();
        std::vector<double> totals;
        for (const auto& point : model.KindTotals()) totals.push_back(point->Amount.ToDouble());
        html += "<div class=\"k-chart\" role=\"figure\" aria-label=\"Expenses by kind\"><svg class=\"k-chart-ring\" "
                "width=\"100%\" height=\"276\" viewBox=\"0 0 276 276\" role=\"group\">";
        // A segment names its point by Index, so the code does not depend on segments and points
        // standing at equal positions.
        for (const auto& segment : geo::Segments(totals)) {
            const auto& point = model.KindTotals()[segment.Index];
            std::snprintf(buffer, sizeof buffer,
                          "<g class=\"k-chart-point\" role=\"button\" tabindex=\"0\" data-index=\"%zu\" data-series=\"0\" "
                          "aria-pressed=\"false\" aria-label=\"%s: %s\"><path d=\"",
                          segment.Index, point->Caption.value_or("").c_str(),
                          NumberFormat::Number(point->Amount, 2, culture).c_str());
            html += buffer;
            // The path is appended straight to the string, between the opening piece and the
            // closing one, so its length is not bound by the buffer. The centre 138 is half the
            // view box of 276, and 93.8 is 0.7 × 134.
            html += geo::SegmentPath(segment, 138, 138, 134, 93.8);
            std::snprintf(buffer, sizeof buffer,
                          "\" fill=\"#289fe6\" fill-rule=\"evenodd\"></path><text class=\"k-chart-data-label\" x=\"1\" y=\"1\" "
                          "text-anchor=\"middle\" dominant-baseline=\"middle\" aria-hidden=\"true\">%s %%</text></g>",
                          NumberFormat::Number(segment.Share * 100, 0, culture).c_str());
            html += buffer;
        }
        html += "</svg><ul class=\"k-chart-legend\">";
        for (const auto& point : model.KindTotals())
            html += "<li><span class=\"k-chart-swatch\" style=\"background-color:#289fe6\"></span>" +
                    point->Caption.value_or("") + "</li>";
        html += "</ul>";
        table("", model.KindTotals());
        html += "</div>";
        for (const int kind : kelo::statistics::CardKinds) {
            const auto& points = model.PointsOfKind(kind);
            std::vector<double> values;
            for (const auto& point : points) values.push_back(point->Amount.ToDouble());
            const auto ticks = geo::NiceTicks(values);
            html += "<div class=\"k-chart\" role=\"figure\" aria-label=\"Spent: 3 values\"><div class=\"k-chart-body\">"
                    "<svg class=\"k-chart-values\" width=\"48\" height=\"226\" aria-hidden=\"true\">";
            for (const double tick : ticks.Values) {
                // SVG's y axis points down, so the fraction is turned round: fraction 0 lies at 8
                // + 180 = 188, 0.5 at 98 and 1 at 8. The grid lines below use the same formula,
                // which keeps them level with these labels.
                std::snprintf(buffer, sizeof buffer,
                              "<text x=\"42\" y=\"%.2f\" text-anchor=\"end\" dominant-baseline=\"middle\">%s</text>",
                              8 + (1 - geo::Fraction(ticks, tick)) * 180, NumberFormat::Number(tick, 0, culture).c_str());
                html += buffer;
            }
            html += "</svg><svg class=\"k-chart-plot\" width=\"100%\" height=\"226\" role=\"group\">";
            for (const double tick : ticks.Values) {
                std::snprintf(buffer, sizeof buffer, "<line class=\"k-chart-grid\" x1=\"0\" x2=\"100%%\" y1=\"%.2f\" y2=\"%.2f\"></line>",
                              8 + (1 - geo::Fraction(ticks, tick)) * 180, 8 + (1 - geo::Fraction(ticks, tick)) * 180);
                html += buffer;
            }
            const auto columns = geo::Columns(values, ticks);
            // Column i is labelled from points[i], so this relies on one column per value in the
            // same order. Horizontal places are percentages because the plot stretches with the
            // page, so a Left of 0.25 becomes 25.000%; vertical ones are units within the 180 high
            // plot.
            for (std::size_t i = 0; i < columns.size(); ++i) {
                std::snprintf(buffer, sizeof buffer,
                              "<g class=\"k-chart-point\" role=\"button\" tabindex=\"0\" data-index=\"%zu\" data-series=\"0\" "
                              "aria-pressed=\"false\" aria-label=\"%s: %s\"><rect x=\"%.3f%%\" width=\"%.3f%%\" y=\"%.2f\" "
                              "height=\"%.2f\" fill=\"#289fe6\"></rect></g>",
                              i, points[i]->Caption.value_or("").c_str(),
                              NumberFormat::Number(points[i]->Amount, 2, culture).c_str(), columns[i].Left * 100,
                              columns[i].Width * 100, 8 + columns[i].Top * 180, columns[i].Height * 180);
                html += buffer;
            }
            html += "<g class=\"k-chart-categories\" aria-hidden=\"true\">";
            // A nested svg carries each text to its slot's centre. The rotation then turns about
            // that svg's own origin; applied directly in the plot, it would swing the text round
            // the plot's corner.
            for (std::size_t i = 0; i < points.Count(); ++i) {
                std::snprintf(buffer, sizeof buffer,
                              "<svg x=\"%.3f%%\" y=\"192\" overflow=\"visible\"><text transform=\"rotate(-45)\" "
                              "text-anchor=\"end\" dominant-baseline=\"hanging\">%s</text></svg>",
                              geo::SlotCentre(i, points.Count()) * 100, points[i]->Caption.value_or("").c_str());
                html += buffer;
            }
            html += "</g></svg></div><ul class=\"k-chart-legend\"><li><span class=\"k-chart-swatch\" "
                    "style=\"background-color:#289fe6\"></span>Spent</li></ul>";
            table("Spent", points);
            html += "</div>";
        }
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["bytes"] = static_cast<double>(html.size());
}
BENCHMARK(Draw_Baseline)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    // The names tie each printed row to its two benchmark functions, so renaming a function means
    // changing it here as well.
    bench::RatioReporter reporter("operation (ms per call)", {
        {"the tab's load, 10,000 expenses over ten years", "Load_ViewModel", "Load_Baseline"},
        {"the whole tab to HTML", "Draw_Renderers", "Draw_Baseline"},
    });
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        // Without the check, a run whose filter left out these benchmarks would build the 10,000
        // rows here just to delete them.
        if (Database::Created()) std::filesystem::remove_all(Database::Get().Folder(), ignored);
    });
}
