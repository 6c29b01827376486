// The statistics: the option row of each charted kind, the period rule of
// the kind charts, the ring's kind totals, and the overview and chart
// detail view models over a real database.

#include "platform/async/Dispatcher.h"
#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/PlatformFolders.h"
#include "platform/forms/Page.h"
#include "shared/app/AppConstants.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/ChartDataFacade.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/facades/ThemeFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/ui/ChartKinds.h"
#include "shared/viewmodels/ChartDetailViewModel.h"
#include "shared/viewmodels/ChartPoints.h"
#include "shared/viewmodels/RecordT16ListViewModel.h"
#include "shared/viewmodels/SummaryViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::core::CultureInfo;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::Guid;

// Builds an expense that is not stored and has no vehicle yet; AddExpense sets the vehicle. The
// amount is given as text so that it becomes an exact decimal, where a floating-point 0.10 would
// already carry a rounding error.
std::shared_ptr<Expense> Record(const char* amount, DateTime date, int kind = 7) {
    auto expense = std::make_shared<Expense>();
    expense->Amount = Decimal::Parse(amount);
    expense->Date = date;
    expense->Kind = kind;
    return expense;
}

struct Shown {
    std::string Caption;
    std::string Amount;
    bool operator==(const Shown&) const = default;
};

// A point without a caption becomes one with an empty caption, so it still takes its place in the
// comparison.
std::vector<Shown> ShownOf(const std::vector<std::shared_ptr<LabelAmountPair>>& points) {
    std::vector<Shown> shown;
    for (const auto& point : points) shown.push_back({point->Caption.value_or(""), point->Amount.ToString()});
    return shown;
}

std::vector<Shown> ShownOf(const ChartPointCollection& points) { return ShownOf(points.ToVector()); }

class CultureTest : public ::testing::Test {
protected:
    // The culture is global, so it is changed for one test and put back by the destructor. The old
    // value is safe because the member below gets its initial value before this constructor's body
    // runs.
    CultureTest() { CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("en-US")); }
    ~CultureTest() override { CultureInfo::SetCurrentCulture(previous); }
    CultureInfo previous = CultureInfo::CurrentCulture();
};

TEST(ChartKindToOptionKindTest, TheNineChartedKindsReachTheNineSeededOptionRowsOneToOne) {
    // A set drops duplicates, so two kinds sharing one option row would leave a gap against the
    // expected numbers. Row 0 is the cloud switch and must not be reached by a charted kind.
    std::set<int> reached;
    for (const int kind : statistics::CardKinds) {
        const int option = ChartKindToOptionKind(kind);
        EXPECT_NE(option, 0) << "kind " << kind << " would read and write the cloud switch";
        reached.insert(option);
    }
    EXPECT_EQ(reached, (std::set<int>{3, 4, 5, 6, 7, 8, 10, 11, 12}));
    // Kind 4 has an option row of its own, 9, but is not among the card kinds: 9 is absent from
    // the set above.
    EXPECT_EQ(ChartKindToOptionKind(4), 9);
    // Unknown kinds fall back to 0, the number of the cloud switch. A caller that stores an option
    // must therefore pass a kind that has a row.
    for (const int other : {5, 6, 10, 13, -1}) EXPECT_EQ(ChartKindToOptionKind(other), 0) << other;
}

TEST(ChartPaletteTest, TheRingsTextGivesNineColoursAndAnyOtherTheDefaultPair) {
    const auto nine = ChartPalette::For(ChartPalette::OverviewPaletteText);
    ASSERT_EQ(nine.size(), 9u);
    // Only neighbours are compared, since colours that lie side by side in the ring are the ones
    // that must differ.
    for (std::size_t i = 1; i < nine.size(); ++i) EXPECT_NE(nine[i], nine[i - 1]);
    const auto fallback = ChartPalette::For(std::nullopt);
    ASSERT_EQ(fallback.size(), 2u);
    EXPECT_EQ(fallback[0], nine[0]);
    EXPECT_EQ(fallback[1], nine[1]);
    // A text that is itself a single colour, complete or one digit short, still gives the default
    // pair and not a palette of one.
    EXPECT_EQ(ChartPalette::For("#289FE6").size(), 2u);
    EXPECT_EQ(ChartPalette::For("#12345").size(), 2u);
}

// Adds nothing to the culture handling; it gives the tests below a suite name of their own.
class PeriodPointsTest : public CultureTest {};

TEST_F(PeriodPointsTest, TheWindowsPeriodsWithTheirSumsOrTheGroupsOfTheRecords) {
    // The current moment decides the end of the range text whenever the window's own periods are
    // shown.
    const DateTime now(2026, 6, 15, 10, 0, 0);
    // Windows as the period choice makes them: from the first day of the oldest month (year).
    const ChartPeriod threeMonths{DateTime(2026, 4, 1), false, 3};
    struct Case {
        const char* name;
        // The values are the window's first day, whether its columns are years, and how many
        // columns it has.
        ChartPeriod period;
        std::vector<std::shared_ptr<Expense>> records;
        std::vector<Shown> points;
        std::string range;
    };
    // There are two outcomes. If every period of the window has a record, the range runs from the
    // first to the last record, as in 4/1/2026 - 6/1/2026. If at least one period is empty, it is
    // shown with 0 and the range runs from the window's first day to the current day, 6/15/2026.
    // Records before the window are left out of both: in the yearly case 2026 gets 2.5 + 7 = 9.5,
    // and the 8 from the last day of 2021 is missing.
    const std::vector<Case> cases{
        {"only May: the window's three months, dated from the window's first day",
         threeMonths,
         {Record("12.50", DateTime(2026, 5, 3)), Record("0.10", DateTime(2026, 5, 20)), Record("0.20", DateTime(2026, 5, 21))},
         {{"Apr 26", "0"}, {"May 26", "12.80"}, {"Jun 26", "0"}},
         "4/1/2026 - 6/15/2026"},
        {"every month with records: the groups; the window's first midnight counts, the day before does not",
         threeMonths,
         {Record("4", DateTime(2026, 6, 1)), Record("2", DateTime(2026, 4, 1)), Record("3", DateTime(2026, 5, 2)),
          Record("99", DateTime(2026, 3, 31, 23, 59, 59))},
         {{"Apr 26", "2"}, {"May 26", "3"}, {"Jun 26", "4"}},
         "4/1/2026 - 6/1/2026"},
        {"no record in the window",
         threeMonths,
         {Record("5", DateTime(2025, 1, 1))},
         {{"Apr 26", "0"}, {"May 26", "0"}, {"Jun 26", "0"}},
         "4/1/2026 - 6/15/2026"},
        {"twelve months: an expense early in the oldest month is in its column and in the dates",
         ChartPeriod{DateTime(2025, 7, 1), false, 12},
         {Record("30", DateTime(2025, 6, 20)), Record("40", DateTime(2026, 6, 2)), Record("5", DateTime(2025, 7, 3))},
         {{"Jul 25", "5"}, {"Aug 25", "0"}, {"Sep 25", "0"}, {"Oct 25", "0"}, {"Nov 25", "0"}, {"Dec 25", "0"},
          {"Jan 26", "0"}, {"Feb 26", "0"}, {"Mar 26", "0"}, {"Apr 26", "0"}, {"May 26", "0"}, {"Jun 26", "40"}},
         "7/1/2025 - 6/15/2026"},
        {"years across the year boundary",
         ChartPeriod{DateTime(2022, 1, 1), true, 5},
         {Record("1.5", DateTime(2025, 12, 31)), Record("2.5", DateTime(2026, 1, 1)), Record("7", DateTime(2026, 3, 1)),
          Record("8", DateTime(2021, 12, 31))},
         {{"2022", "0"}, {"2023", "0"}, {"2024", "0"}, {"2025", "1.5"}, {"2026", "9.5"}},
         "1/1/2022 - 6/15/2026"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share the same two checks.
        SCOPED_TRACE(c.name);
        const auto built = statistics::BuildPeriodPoints(c.period, c.records, now);
        EXPECT_EQ(ShownOf(built.Points), c.points);
        EXPECT_EQ(built.RangeText, c.range);
    }
}

TEST_F(PeriodPointsTest, CaptionsFollowTheCultureAndAnUnknownOptionIsFiveMonths) {
    // Overrides the culture set by the base class. Its destructor still restores the one from
    // before the test, not en-US.
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    EXPECT_EQ(statistics::PeriodCaption(DateTime(2026, 3, 4), false), "Mär 26");
    // The first date carries a time of 13:00, which must not show in the range.
    EXPECT_EQ(statistics::RangeText(DateTime(2026, 3, 4, 13, 0, 0), DateTime(2026, 6, 1)), "04.03.2026 - 01.06.2026");
    // Option 42 has no window of its own and falls back to five months. Counted back from June
    // 2026, with June included, the first column is February.
    const auto empty = statistics::EmptyPeriodPoints(PeriodForOption(42), DateTime(2026, 6, 15));
    EXPECT_EQ(empty.Points.size(), 5u);
    EXPECT_EQ(ShownOf(empty.Points).front(), (Shown{"Feb 26", "0"}));
}

TEST_F(PeriodPointsTest, KindTotalsAreExactInSegmentOrderAndLeaveOutZeroRefundsAndUnchartedKinds) {
    const DateTime day(2026, 1, 1);
    // Worked through by kind: 1 gives 0.10 + 0.20 = 0.30, 9 gives 30 - 30 = 0 and drops out, 3
    // gives -20 + 5 = -15 and drops out, 7 gives 15, 12 gives 2.25 and 0 gives 8. Kinds 4 and 10
    // are not charted, whatever their amount.
    const std::vector<std::shared_ptr<Expense>> expenses{
        Record("0.10", day, 1),  Record("0.20", day, 1),  Record("30", day, 9), Record("-30", day, 9),
        Record("15", day, 7),    Record("-20", day, 3),   Record("5", day, 3),  Record("100", day, 4),
        Record("1", day, 10),    Record("2.25", day, 12), Record("8", day, 0),
    };
    EXPECT_EQ(ShownOf(statistics::KindTotals(expenses)),
              (std::vector<Shown>{{"Car wash", "15"}, {"Fuel", "8"}, {"Other", "0.30"}, {"Tolls", "2.25"}}));
    // This sum takes in the negative and the uncharted records too: 0.30 + 0 + 15 - 15 + 100 + 1 +
    // 2.25 + 8 = 111.55.
    EXPECT_EQ(statistics::Sum(expenses).ToString(), "111.55") << "every kind counts in the overall total";
    EXPECT_TRUE(statistics::KindTotals({}).empty());
}

// ---- the view models over a real database

class StatisticsViewModelsTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // The expected texts with a dollar sign, English month names and month-first dates depend
        // on this culture.
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("en-US"));
        // Every window is counted back from the clock, so it stands still at 15 June 2026; with
        // the real time the expected months would move on. Set hands back the clock it replaces,
        // which TearDown needs.
        previousClock = platform::core::Clock::Set(
            std::make_shared<platform::core::FixedClock>(DateTime(2026, 6, 15, 10, 0, 0), platform::core::TimeSpan()));
        // What the program does at its start: the option rows of the charts.
        Await(ThemeFacade().SeedDefaultKindsAsync());
    }
    // The clock and the culture are global, so both are put back before the base fixture takes
    // down the rest.
    void TearDown() override {
        platform::core::Clock::Set(previousClock);
        CultureInfo::SetCurrentCulture(previousCulture);
        ViewModelTest::TearDown();
    }

    Guid AddVehicle(std::string name, bool current = false) {
        auto record = std::make_shared<Vehicle>();
        record->Name = std::move(name);
        record->Text1 = std::string("Model");
        record->Detail9 = std::string("K-AB 1");
        // This flag marks the current vehicle, the one the overview selects first.
        record->Flag1 = current;
        (void)Await(vehicleFacade->AddAsync(record));
        return record->Id;
    }
    void AddExpense(Guid vehicle, const char* amount, DateTime date, int kind) {
        auto record = Record(amount, date, kind);
        record->VehicleId = vehicle;
        (void)Await(expenseFacade->AddAsync(record));
    }
    // Takes a chart kind, not an option row number, and maps it itself. The row must exist
    // already, as the seeding in SetUp provides, because the result is used without a check.
    void StoreOption(int kind, int option) {
        auto row = Await(kindFacade->GetByKindAsync(ChartKindToOptionKind(kind)));
        row->Value = option;
        (void)Await(kindFacade->UpdateAsync(row));
    }
    // Raises the busy flag, loads, and then builds the header row in a separate call. The row is
    // not part of what is awaited, so a test that needs the header must go through here or call
    // BuildVehicleRow itself.
    std::shared_ptr<SummaryViewModel> OpenOverview() {
        auto overview = std::make_shared<SummaryViewModel>(chartFacade, Navigation());
        overview->SetIsBusy(true);
        Await(overview->InitializeAsync());
        overview->BuildVehicleRow();
        return overview;
    }
    // The title is \"Fuel costs\" whatever kind is passed in, so it says nothing about the data
    // being charted.
    std::shared_ptr<ChartDetailViewModel> OpenDetail(int kind) {
        auto detail = std::make_shared<ChartDetailViewModel>(vehicleFacade, chartFacade, expenseFacade, kindFacade,
                                                             std::string("Fuel costs"), kind, Navigation());
        Await(detail->InitializeAsync());
        return detail;
    }

    std::shared_ptr<VehicleFacade> vehicleFacade = std::make_shared<VehicleFacade>();
    std::shared_ptr<ExpenseFacade> expenseFacade = std::make_shared<ExpenseFacade>();
    std::shared_ptr<KindRecordFacade> kindFacade = std::make_shared<KindRecordFacade>();
    std::shared_ptr<ChartDataFacade> chartFacade = std::make_shared<ChartDataFacade>();
    std::shared_ptr<platform::core::IClock> previousClock;
    // Filled when the fixture is constructed, which is before SetUp changes the culture.
    CultureInfo previousCulture = CultureInfo::CurrentCulture();
};

TEST_F(StatisticsViewModelsTest, TheOverviewShowsTheCurrentVehiclesRingCardsAndTotal) {
    // The vehicle that is not current is added first, so picking simply the first one stored would
    // give the wrong name below.
    AddVehicle("Old van");
    const Guid car = AddVehicle("Family car", true);
    // The amounts add up to 40.10 + 20.05 + 12 - 5 + 100 = 167.15 for the total, while the ring's
    // fuel segment is 40.10 + 20.05 = 60.15. The car wash record of December 2025 lies before the
    // three months that start in April.
    AddExpense(car, "40.10", DateTime(2026, 6, 2), 0);
    AddExpense(car, "20.05", DateTime(2026, 5, 9), 0);
    AddExpense(car, "12", DateTime(2025, 12, 24), 7);
    AddExpense(car, "-5", DateTime(2026, 4, 1), 9);
    AddExpense(car, "100", DateTime(2026, 2, 1), 4);

    const auto overview = OpenOverview();
    EXPECT_FALSE(overview->IsBusy());
    EXPECT_TRUE(overview->IsLoaded());
    EXPECT_TRUE(overview->IsContentVisible());
    ASSERT_TRUE(overview->SelectedVehicle());
    EXPECT_EQ(overview->SelectedVehicle()->Name(), "Family car") << "the current vehicle comes first";
    EXPECT_EQ(overview->Summary()->TotalText(), "$167.15");
    EXPECT_EQ(ShownOf(overview->KindTotals()), (std::vector<Shown>{{"Car wash", "12"}, {"Fuel", "60.15"}}))
        << "the refund of kind 9 makes no segment; kind 4 counts in the total only";
    EXPECT_TRUE(overview->HasKindTotals());
    EXPECT_FALSE(overview->NoExpensesText());
    // The ring gets the full palette although only two segments are shown.
    EXPECT_EQ(overview->KindColors().Count(), 9u);
    // The seeded option 1: three months for every card.
    EXPECT_EQ(ShownOf(overview->PointsOfKind(0)), (std::vector<Shown>{{"Apr 26", "0"}, {"May 26", "20.05"}, {"Jun 26", "40.10"}}));
    EXPECT_EQ(ShownOf(overview->PointsOfKind(7)), (std::vector<Shown>{{"Apr 26", "0"}, {"May 26", "0"}, {"Jun 26", "0"}}))
        << "a record before the window counts in the ring only";
    EXPECT_EQ(overview->RangeTextOfKind(0), "4/1/2026 - 6/15/2026");
    ASSERT_EQ(overview->HeaderItems().Count(), 1u);
    EXPECT_EQ(overview->HeaderItems()[0]->Name(), "Family car");
    overview->BuildVehicleRow();
    EXPECT_EQ(overview->HeaderItems().Count(), 1u) << "every appearing builds the row anew, never a second one";
}

TEST_F(StatisticsViewModelsTest, WithoutAVehicleEveryCardShowsItsWindowAtZero) {
    // Option 6 stands for ten years and is stored for kind 11 alone. The other cards keep the
    // seeded option, which shows that each card reads its own row.
    StoreOption(11, 6);
    const auto overview = OpenOverview();
    EXPECT_FALSE(overview->IsContentVisible());
    EXPECT_FALSE(overview->SelectedVehicle());
    EXPECT_FALSE(overview->VehicleImagePath());
    EXPECT_FALSE(overview->HasKindTotals());
    EXPECT_EQ(overview->Summary()->TotalText(), "$0.00");
    EXPECT_EQ(overview->PointsOfKind(12).Count(), 3u);
    EXPECT_EQ(overview->PointsOfKind(11).Count(), 10u) << "two kinds, two windows: the stored ten years";
    // The header still has a row without a vehicle; -1 marks it as the one that stands for no
    // vehicle.
    EXPECT_EQ(overview->HeaderItems()[0]->Number2(), -1);
    Await(overview->OpenVehicleSelectionAsync());
    EXPECT_EQ(Navigation().ModalStack().size(), 0u) << "the no-vehicle row opens no chooser";
}

TEST_F(StatisticsViewModelsTest, AVehicleWithoutExpensesSaysSoOnceAndItsCardsKeepTheirWindows) {
    AddVehicle("New car", true);
    const auto overview = OpenOverview();
    // This text is for a vehicle that has no records yet. With records it is absent, as the
    // overview test checks.
    EXPECT_EQ(overview->NoExpensesText(), AppResources::StatisticsNoExpensesText());
    EXPECT_FALSE(overview->HasKindTotals());
    EXPECT_EQ(overview->PointsOfKind(0).Count(), 3u);
}

TEST_F(StatisticsViewModelsTest, AMissingOptionRowFailsTheLoadWithTheFailureText) {
    const Guid car = AddVehicle("Car", true);
    AddExpense(car, "10", DateTime(2026, 6, 1), 0);
    auto context = NewContext();
    // The row is removed directly in the database, so the load finds eight of the nine card
    // options in place and fails when it comes to kind 2.
    context->Database().ExecuteSqlRaw("DELETE FROM \"KindRecord\" WHERE \"KindCode\" = " +
                                      std::to_string(ChartKindToOptionKind(2)));
    const auto overview = std::make_shared<SummaryViewModel>(chartFacade, Navigation());
    Await(overview->LoadVehiclesAsync());
    Await(overview->LoadStatisticsAsync());
    EXPECT_EQ(overview->Title(), AppResources::StatisticsLoadFailedText());
    EXPECT_TRUE(overview->IsEmpty());
    EXPECT_FALSE(overview->IsLoaded());
    // The cards are filled one after the other, so a failure in the middle leaves the earlier ones
    // filled: kind 8 comes before kind 2 and kind 0 after it.
    EXPECT_EQ(overview->PointsOfKind(8).Count(), 3u) << "the kinds built before kind 2 keep their points";
    EXPECT_EQ(overview->PointsOfKind(0).Count(), 0u) << "the kinds after it stay empty";

    // The detail of that kind: the failure text, no points, and not busy; the failure is not passed on.
    auto detail = std::make_shared<ChartDetailViewModel>(vehicleFacade, chartFacade, expenseFacade, kindFacade,
                                                         std::string("Tyres"), 2, Navigation());
    Await(detail->LoadVehiclesAsync());
    // The task is kept and not awaited, so that the test can ask it directly whether it completed
    // and whether it carries a failure.
    auto loading = detail->LoadChartAsync();
    Settle();
    ASSERT_TRUE(loading.IsCompleted());
    EXPECT_FALSE(loading.IsFaulted());
    EXPECT_EQ(detail->Title(), AppResources::StatisticsLoadFailedText());
    EXPECT_TRUE(detail->IsEmpty());
    EXPECT_FALSE(detail->IsBusy());
    EXPECT_EQ(detail->ChartPoints().Count(), 0u);
}

// A chart facade whose reads come back on a later turn of the main thread,
// as a slow disk would, so that two loads interleave at their awaits.
class LaterChartFacade final : public ChartDataFacade {
public:
    platform::async::Task<std::vector<std::shared_ptr<KindRecord>>> GetKindRecordsAsync() override {
        // The yield comes before the read, so each load gives up its turn here and another one can
        // start in between.
        co_await platform::async::Dispatcher::Main().Yield();
        // The call names the base class on purpose: without that it would reach this override
        // again and never end.
        auto reading = ChartDataFacade::GetKindRecordsAsync();
        co_return co_await reading;
    }
    // The key is taken by value, so the coroutine holds its own copy when it goes on after the
    // yield.
    platform::async::Task<std::vector<std::shared_ptr<Expense>>> GetExpenseAmountsByVehicleAsync(Guid vehicleId) override {
        co_await platform::async::Dispatcher::Main().Yield();
        auto reading = ChartDataFacade::GetExpenseAmountsByVehicleAsync(vehicleId);
        co_return co_await reading;
    }
};

TEST_F(StatisticsViewModelsTest, TwoInterleavedLoadsLeaveOneSetOfPoints) {
    const Guid car = AddVehicle("Car", true);
    AddExpense(car, "10", DateTime(2026, 6, 1), 0);
    const auto overview = std::make_shared<SummaryViewModel>(std::make_shared<LaterChartFacade>(), Navigation());
    // The vehicles are loaded to the end first, so that both loads below work for the same
    // selected vehicle.
    Await(overview->LoadVehiclesAsync());
    // The page's appearing and the vehicle chooser's reload, both under way at once.
    auto first = overview->LoadStatisticsAsync();
    // Started while the first load is still waiting; neither is awaited, and Settle then runs both
    // to their end.
    auto second = overview->LoadStatisticsAsync();
    EXPECT_FALSE(first.IsCompleted()) << "the reads must suspend for the loads to interleave";
    Settle();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(overview->IsLoaded());
    // Points added by both loads would show here as two fuel segments, and in the cards below as
    // six columns in place of three.
    EXPECT_EQ(overview->KindTotals().Count(), 1u);
    EXPECT_EQ(overview->PointsOfKind(0).Count(), 3u);
    EXPECT_EQ(overview->PointsOfKind(7).Count(), 3u);
}

// An expense facade whose window reads come back on a later turn.
class LaterExpenseFacade final : public ExpenseFacade {
public:
    // Only this read is delayed; the facade's other methods keep their usual timing.
    platform::async::Task<RecordList> GetByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date,
                                                                   bool flag) override {
        co_await platform::async::Dispatcher::Main().Yield();
        auto reading = ExpenseFacade::GetByVehicleKindAndDateAsync(vehicleId, kind, date, flag);
        co_return co_await reading;
    }
};

TEST_F(StatisticsViewModelsTest, AWindowChosenWhileTheChartLoadsLeavesOnlyTheLastWindowsPoints) {
    const Guid car = AddVehicle("Car", true);
    AddExpense(car, "10", DateTime(2026, 6, 1), 0);
    auto detail = std::make_shared<ChartDetailViewModel>(vehicleFacade, chartFacade, std::make_shared<LaterExpenseFacade>(),
                                                         kindFacade, std::string("Fuel costs"), 0, Navigation());
    // Not awaited: the call comes back while the first window's read is still waiting, which
    // leaves room to choose another window.
    auto initializing = detail->InitializeAsync();
    detail->SetSelectedOptionIndex(4); // five years, chosen before the first chart came
    auto choosing = detail->ChooseOptionAsync();
    Settle();
    EXPECT_TRUE(initializing.IsCompleted());
    EXPECT_TRUE(choosing.IsCompleted());
    // Five years make five columns. If the first window's three months were added as well, there
    // would be eight.
    EXPECT_EQ(detail->ChartPoints().Count(), 5u);
    EXPECT_FALSE(detail->IsBusy());
}

TEST_F(StatisticsViewModelsTest, TheDetailStoresTheChosenWindowWhichTheOverviewThenUses) {
    const Guid car = AddVehicle("Car", true);
    AddExpense(car, "10", DateTime(2026, 6, 1), 0);
    // This expense lies outside the three months but inside the ten years that begin with 2017, so
    // the total tells which window is in use: 10.00 with the first, 17.50 with the second.
    AddExpense(car, "7.5", DateTime(2020, 2, 1), 0);
    const auto detail = OpenDetail(0);
    EXPECT_EQ(detail->SelectedOptionIndex(), 1) << "the seeded option 1 is the second segment";
    EXPECT_EQ(detail->Options().Count(), 6u);
    EXPECT_EQ(detail->ChartPoints().Count(), 3u) << "loaded although the selector reported nothing";
    EXPECT_EQ(detail->TotalText(), "$10.00");
    EXPECT_EQ(detail->ChartTitle(), "Fuel costs");
    ASSERT_EQ(detail->HeaderItems().Count(), 1u);

    detail->SetSelectedOptionIndex(5); // ten years
    Await(detail->ChooseOptionAsync());
    EXPECT_EQ(detail->ChartPoints().Count(), 10u);
    EXPECT_EQ(detail->TotalText(), "$17.50");
    // Options are counted from 1 and segments from 0, so segment 5 is stored as option 6.
    EXPECT_EQ(Await(kindFacade->GetByKindAsync(ChartKindToOptionKind(0)))->Value, 6);
    EXPECT_EQ(Await(kindFacade->GetByKindAsync(0))->Value, 0) << "the cloud switch is untouched";

    const auto overview = OpenOverview();
    EXPECT_EQ(overview->PointsOfKind(0).Count(), 10u);
    // Kind 8 still has its three months: the choice made for one kind does not reach the others.
    EXPECT_EQ(overview->PointsOfKind(8).Count(), 3u);
}

TEST_F(StatisticsViewModelsTest, TheDetailWithoutVehiclesChartsZerosAndKeepsTheRaiseRulesOfItsOlderNames) {
    auto detail = std::make_shared<ChartDetailViewModel>(vehicleFacade, chartFacade, expenseFacade, kindFacade,
                                                         std::string("Tolls"), 12, Navigation());
    std::vector<std::string> raised;
    // Attached after construction, so only what is raised from the first load onwards is counted.
    detail->PropertyChanged.Add([&](auto&, const auto& args) { raised.push_back(args.PropertyName); });
    Await(detail->InitializeAsync());
    EXPECT_FALSE(detail->IsContentVisible());
    EXPECT_FALSE(detail->SelectedVehicle());
    EXPECT_EQ(detail->ChartPoints().Count(), 3u);
    EXPECT_EQ(detail->TotalText(), "$0.00");
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "VehicleRows"), 0);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "HasVehicles"), 0) << "still false: nothing changed";

    AddVehicle("Car");
    raised.clear();
    // The first refresh finds the new vehicle and turns the two flags to true. The second finds
    // nothing changed, so each name must still be counted once.
    Await(detail->RefreshAsync());
    Await(detail->RefreshAsync());
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "HasVehicles"), 1);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "IsContentVisible"), 1);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "VehicleRows"), 0) << "the row goes into the collection";
    EXPECT_EQ(detail->HeaderItems().Count(), 1u);
}


TEST_F(StatisticsViewModelsTest, TheHeaderPictureIsTheCoverElseTheEarliestPhotoAndShowsAsADocument) {
    testsupport::FakeServices services;
    // The process number in the folder name keeps test runs that go on at the same time apart.
    const auto personal = std::filesystem::temp_directory_path() / ("kelo-statistics-" + std::to_string(::getpid()));
    platform::core::PlatformFolders::SetPersonal(personal);
    const Guid car = AddVehicle("Car", true);
    Guid later;
    {
        // As the photos page stores them: photo kind, no main-photo mark.
        auto context = NewContext();
        // Adds a row to the open context without saving it; the save after the last call stores
        // all three together.
        const auto media = [&](const char* file, DateTime date, int kind) {
            auto row = std::make_shared<RecordT16>();
            row->VehicleId = car;
            row->Detail6 = std::string(file);
            row->Date1 = date;
            row->Number1 = kind;
            context->Set<RecordT16>().Add(row);
            return row;
        };
        // The later photo is added first, so taking the first one stored would give the wrong
        // picture. The document has the earliest date of all but another kind, so going by date
        // alone would fail as well.
        later = media("later.jpg", DateTime(2024, 1, 1), RecordT16ListViewModel::MediaKind)->Id;
        media("first.jpg", DateTime(2023, 1, 1), RecordT16ListViewModel::MediaKind);
        media("document.pdf", DateTime(2022, 1, 1), 1);
        context->SaveChanges();
    }
    // The path is made of the personal folder, the data folder, the vehicle's key, the media
    // folder and the file name. The test writes no such files, so the view model must build the
    // path from the row without finding the picture on disk.
    const auto pathOf = [&](const char* file) {
        return (personal / std::string(AppConstants::DataFolderName) / car.ToString() /
                std::string(AppConstants::MediaFolderName) / file)
            .string();
    };
    {
        // This overview is gone before the cover is chosen; a new one is made afterwards to read
        // the vehicle afresh.
        auto overview = OpenOverview();
        EXPECT_EQ(overview->VehicleImagePath(), pathOf("first.jpg")) << "without a cover: the earliest photo";
    }
    // The cover chosen on the photos page, which the garage shows as well.
    (void)Await(vehicleFacade->SetLinkedKeyAsync(car, later));
    const auto expected = std::filesystem::path(pathOf("later.jpg"));
    std::vector<std::string> shown;
    StatisticsPageMakers pages;
    // Replaces the real picture page with an empty one and records the path it was asked for. It
    // holds a reference to the list, which is declared before the page makers and the overview and
    // so outlives them.
    pages.PictureViewer = [&shown](std::string path) -> StatisticsPageMakers::PagePtr {
        shown.push_back(std::move(path));
        return std::make_shared<platform::forms::ContentPage>();
    };
    auto overview = std::make_shared<SummaryViewModel>(chartFacade, Navigation(), pages);
    Await(overview->InitializeAsync());
    EXPECT_EQ(overview->VehicleImagePath(), expected.string()) << "the cover, though it is not the earliest";

    // The header's tap carries no parameter: the picture goes to the document preview under its own name.
    overview->OpenCommand()->Execute(platform::forms::Value());
    Settle();
    EXPECT_EQ(services.documents->calls, std::vector<std::string>{"preview later.jpg from " + expected.string()});
    EXPECT_TRUE(driver.Alerts().DescribePending().empty());
    // The same tap again, this time with a fake preview that reports failure.
    services.documents->previewSucceeds = false;
    overview->OpenCommand()->Execute(platform::forms::Value());
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::DocumentNotShownText()), std::string::npos)
        << "a preview that fails is told, not lost";
    driver.Press(AppResources::OkButtonText());
    Settle();

    Await(overview->OpenPicturePageAsync(platform::forms::Value(*overview->VehicleImagePath())));
    EXPECT_EQ(shown, std::vector<std::string>{expected.string()});
    EXPECT_EQ(Navigation().ModalStack().size(), 1u);
    // A number is not a path, so no page is made and the list keeps its one entry.
    Await(overview->OpenPicturePageAsync(platform::forms::Value(42)));
    EXPECT_EQ(shown.size(), 1u) << "only a picture's path opens the picture page";
    // The personal folder is a global setting and is emptied before its directory goes. Removing a
    // directory that was never created does nothing, so the clean-up works either way.
    platform::core::PlatformFolders::SetPersonal({});
    std::filesystem::remove_all(personal);
}

TEST_F(StatisticsViewModelsTest, TheChartThemeColourFollowsTheThemesEntryAndIsRaisedOnlyWhenItChanges) {
    // The entry is set before the view model is made, because the colour is already expected
    // straight after construction.
    app->Resources().Set(std::string(ThemeKeys::ChartColor3), platform::forms::Value(std::string("#112233")));
    auto detail = std::make_shared<ChartDetailViewModel>(vehicleFacade, chartFacade, expenseFacade, kindFacade,
                                                         std::string("Tolls"), 12, Navigation());
    EXPECT_EQ(detail->ChartThemeColor(), platform::core::Color::Parse("#112233"));
    int raised = 0;
    // The comparison adds 1 for the colour's name and 0 for any other property, so other notices
    // do not disturb the count.
    detail->PropertyChanged.Add([&](auto&, const auto& args) { raised += args.PropertyName == "ChartThemeColor"; });
    detail->ApplyThemeColors();
    EXPECT_EQ(raised, 0) << "the same colour again";
    app->Resources().Set(std::string(ThemeKeys::ChartColor3), platform::forms::Value(std::string("#445566")));
    detail->ApplyThemeColors();
    // The counter was not reset, so 1 covers both calls: none for the unchanged colour and one for
    // the new one.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(detail->ChartThemeColor(), platform::core::Color::Parse("#445566"));
}

} // namespace
} // namespace kelo
