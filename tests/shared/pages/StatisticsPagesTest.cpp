// The statistics tab and its chart pages driven as a person would, over a
// real database: the tab is the first one, the cards stand in their order
// and open their kind's detail page, a tapped segment is told under the
// ring with its sound, the detail page stores the chosen window, and the
// picture page closes itself.

#include "platform/async/Dispatcher.h"
#include "platform/charts/Chart.h"
#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/SegmentedControl.h"
#include "shared/app/AppPages.h"
#include "shared/app/AppResources.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/ChartDataFacade.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/facades/ThemeFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/ChartDetailPage.h"
#include "shared/pages/ChartOverviewPage.h"
#include "shared/pages/RootXamlViewB.h"
#include "shared/pages/SingleChartPage.h"
#include "shared/pages/XamlPageF.h"
#include "shared/ui/AppPicker.h"
#include "shared/ui/ChartKinds.h"
#include "shared/viewmodels/ChartDetailViewModel.h"
#include "shared/viewmodels/SummaryViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using namespace platform::forms;
using platform::charts::Chart;
using platform::core::DateTime;
using platform::core::Decimal;

// Runs the overview, detail and single chart pages, a card view and a picture page against stored
// vehicles and expenses, with the time and the cultures held fixed so that sums, dates and point
// counts can be written out as constants. SetUp stores one car with three expenses; a test adds
// more before it opens a page, since the pages load from the store when shown. Settle follows each
// step that starts asynchronous work. TearDown puts the process-wide clock and cultures back for
// the tests that follow.
class StatisticsPagesTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // Two separate settings: this one picks the language of the program's texts, the next one
        // the format of money and dates, as in "$100.00" and "4/1/2026".
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo("en-US"));
        // Set returns the clock it replaces, which is kept for TearDown. With the day fixed at 15
        // June 2026, a window of three months covers April, May and June.
        previousClock = platform::core::Clock::Set(
            std::make_shared<platform::core::FixedClock>(DateTime(2026, 6, 15, 10, 0, 0), platform::core::TimeSpan()));
        // What the program does at its start: the option rows of the charts.
        (void)ThemeFacade().SeedDefaultKindsAsync();
        const auto vehicle = AddVehicle("Family car");
        // The amounts add up to 60 + 20 + 20 = 100, the total the overview must show, and the
        // three different kinds give its ring three segments.
        for (const auto& [amount, kind] : std::vector<std::pair<const char*, int>>{{"60", 0}, {"20", 7}, {"20", 9}})
            AddExpense(*vehicle, Decimal::Parse(amount), DateTime(2026, 6, 1), kind);
    }
    // The clock and cultures are restored before the base class tears down its own part, the
    // reverse of the order in SetUp.
    void TearDown() override {
        platform::core::Clock::Set(previousClock);
        platform::core::CultureInfo::SetCurrentCulture(previousCulture);
        AppResources::SetCulture(std::nullopt);
        ViewModelTest::TearDown();
    }

    std::shared_ptr<Vehicle> AddVehicle(const std::string& name) {
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Name = name;
        (void)vehicles.AddAsync(vehicle);
        // The vehicle has to be stored before it is handed back, because AddExpense copies its Id
        // into the expense.
        Settle();
        return vehicle;
    }

    void AddExpense(const Vehicle& vehicle, Decimal amount, DateTime date, int kind) {
        auto expense = std::make_shared<Expense>();
        // The expense is tied to its vehicle by Id alone, so the vehicle must have come from
        // AddVehicle first.
        expense->VehicleId = vehicle.Id;
        expense->Amount = amount;
        expense->Date = date;
        expense->Kind = kind;
        (void)expenses.AddAsync(expense);
        Settle();
    }

    // Pushes the page and waits for its first load. Whatever a test wants to see at once has to be
    // stored before this call.
    std::shared_ptr<ChartOverviewPage> ShowOverview() {
        auto page = std::make_shared<ChartOverviewPage>();
        (void)Navigation().PushAsync(page);
        Settle();
        return page;
    }

    testsupport::FakeServices services;
    VehicleFacade vehicles;
    ExpenseFacade expenses;
    std::shared_ptr<platform::core::IClock> previousClock;
    // Read when the fixture is constructed, which is before SetUp changes the culture, so it holds
    // the value to restore.
    platform::core::CultureInfo previousCulture = platform::core::CultureInfo::CurrentCulture();
};

TEST_F(StatisticsPagesTest, TheStatisticsTabIsTheFirstTab) {
    PageRegistry registry;
    RegisterAppPages(registry);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChartOverviewPage>(registry.Create(PageMenu::Tab, 0)));
}

TEST_F(StatisticsPagesTest, TheTabShowsTheRingTheTotalAndTheCardsInTheirOrder) {
    const auto page = ShowOverview();
    EXPECT_FALSE(page->ViewModel()->IsBusy());
    EXPECT_EQ(driver.Find<Label>("CaptionValueLabel").Text(), "$100.00");
    EXPECT_TRUE(driver.IsShown("Family car")) << "the header row of the chosen vehicle";
    // The ring has a point for each kind with expenses, three here, while the cards below cover
    // nine titles.
    EXPECT_EQ(page->SummarySeries()->Points().size(), 3u);
    const std::vector<std::string> titles{"Car wash", "Maintenance", "Fuel costs", "Insurance costs", "Other costs",
                                          "Tyre costs", "Vehicle tax", "Parking fees", "Toll fees"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The control names count from 1 and the titles from 0, so "Car wash" at index 0 belongs
        // to KindCardTitleButton1.
        const std::string position = std::to_string(i + 1);
        EXPECT_EQ(driver.Find<Button>("KindCardTitleButton" + position).Text(), titles[i]);
        const auto& chart = driver.Find<Chart>("KindCardChart" + position);
        // The eighth card, "Parking fees" at index 7, is lower than the others.
        EXPECT_EQ(chart.HeightRequest(), i == 7 ? 220 : 250) << "card " << position;
        EXPECT_EQ(chart.PrimaryAxis()->LabelRotationAngle(), -45);
        // One point for each month of the window, also on cards whose kind has no expense.
        EXPECT_EQ(chart.Series()[0]->Points().size(), 3u);
    }
    // Card 3 is fuel. Its last point is June, which holds the 60 stored for 1 June.
    EXPECT_EQ(driver.Find<Chart>("KindCardChart3").Series()[0]->Points().back().Value, Decimal(60));
    EXPECT_EQ(driver.Find<Chart>("KindCardChart3").Series()[0]->Label(), "Spent on fuel");
    EXPECT_EQ(driver.Find<Label>("KindCardInfoLabel3").Text(), "4/1/2026 - 6/15/2026");
}

TEST_F(StatisticsPagesTest, ATappedSegmentIsToldWithItsSoundAndASecondTapClearsIt) {
    const auto page = ShowOverview();
    auto& chart = *page->SummaryChart();
    // Point 1 is the fuel segment; point 0 is the car wash, as the vehicle test below shows.
    chart.SelectDataPoint(*page->SummarySeries(), 1);
    Settle();
    EXPECT_EQ(page->SelectionInfoLabel()->Text(), "Fuel: $60.00");
    EXPECT_EQ(page->SelectionInfoLabel()->FontSize(), 14);
    EXPECT_EQ(services.sound->playedIds, (std::vector<int>{1104}));
    // Selecting the selected point again clears it, so the hint text returns. The count of sounds
    // must stay at one.
    chart.SelectDataPoint(*page->SummarySeries(), 1);
    Settle();
    EXPECT_EQ(page->SelectionInfoLabel()->Text(), AppResources::StatisticsHintText());
    EXPECT_EQ(services.sound->playedIds.size(), 1u) << "clearing plays nothing";
    // Calls the handler directly with no series, which must leave the hint in place and not fail
    // on the null.
    page->ChartSelectionHandler(0, nullptr);
    EXPECT_EQ(page->SelectionInfoLabel()->Text(), AppResources::StatisticsHintText()) << "no series: the size only";
}

TEST_F(StatisticsPagesTest, AVehicleChosenInTheHeaderReloadsTheRingWithNothingSelected) {
    const auto van = AddVehicle("Old van");
    AddExpense(*van, Decimal(10), DateTime(2026, 6, 1), 0);

    const auto page = ShowOverview();
    const auto shown = page->ViewModel()->SelectedVehicle();
    ASSERT_TRUE(shown);
    // The test does not assume which of the two vehicles the page starts with. It works out the
    // other one and derives each expected text from that.
    const bool carFirst = shown->Name() == "Family car";
    const std::string other = carFirst ? "Old van" : "Family car";
    auto& chart = *page->SummaryChart();
    chart.SelectDataPoint(*page->SummarySeries(), 0);
    Settle();
    // Makes sure a segment is really selected; without that, the later check for the hint text
    // would prove nothing.
    ASSERT_NE(page->SelectionInfoLabel()->Text(), AppResources::StatisticsHintText());

    driver.Tap(*shown->Name()); // the header row opens the chooser
    ASSERT_EQ(Navigation().ModalStack().size(), 1u);
    // Counting starts once the chooser is open, so the page's first load is left out and the
    // choice alone is measured. A Reset of the collection stands for one load.
    int loads = 0;
    page->ViewModel()->KindTotals().CollectionChanged.Add([&loads](auto&, const auto& change) {
        loads += change.Action == platform::core::NotifyCollectionChangedAction::Reset;
    });
    driver.Tap(other);
    Settle();
    ASSERT_EQ(page->ViewModel()->SelectedVehicle()->Name(), other);
    EXPECT_TRUE(Navigation().ModalStack().empty());
    EXPECT_EQ(loads, 1) << "the choice loads the tab once, not again as the chooser closes";
    EXPECT_TRUE(driver.IsShown(other)) << "the header row names the chosen vehicle";
    EXPECT_EQ(page->SelectionInfoLabel()->Text(), AppResources::StatisticsHintText())
        << "the text names no kind of the other vehicle";
    EXPECT_EQ(page->SummarySeries()->SelectedDataPointIndex(), -1) << "no segment drawn as selected";
    // Taps the same index as before the change. Had the old selection survived, this tap would
    // clear it and the hint would show instead of an amount.
    chart.SelectDataPoint(*page->SummarySeries(), 0);
    Settle();
    // The van's one expense is fuel for 10, so its first segment is fuel. The car's first segment
    // is the car wash for 20.
    EXPECT_EQ(page->SelectionInfoLabel()->Text(), carFirst ? "Fuel: $10.00" : "Car wash: $20.00")
        << "the first tap selects";
    // Read back through the fixture's own facade, so the flag is checked in the store and not in
    // the view model.
    auto remembered = vehicles.GetByIdAsync(page->ViewModel()->SelectedVehicle()->Id());
    Settle();
    EXPECT_TRUE(remembered.Result()->Flag1) << "the chosen vehicle becomes the current one";

    // The fuel card's detail: the first vehicle chosen again in its header charts it, once.
    driver.Tap("KindCardTitleButton3");
    auto* detail = dynamic_cast<ChartDetailPage*>(&driver.CurrentPage());
    ASSERT_TRUE(detail);
    // The detail page opened with the vehicle chosen on the overview, so its header carries that
    // name and a tap on it opens the chooser.
    driver.Tap(other);
    ASSERT_EQ(Navigation().ModalStack().size(), 1u);
    int charted = 0;
    detail->ViewModel()->ChartPoints().CollectionChanged.Add([&charted](auto&, const auto& change) {
        charted += change.Action == platform::core::NotifyCollectionChangedAction::Reset;
    });
    driver.Tap(*shown->Name());
    Settle();
    EXPECT_TRUE(Navigation().ModalStack().empty());
    EXPECT_EQ(detail->ViewModel()->SelectedVehicle()->Name(), shown->Name());
    EXPECT_EQ(charted, 1) << "the choice charts the vehicle once, not again as the chooser closes";
    // The detail counts fuel alone: the car gives $60.00 here, not the $100.00 of all its kinds.
    EXPECT_EQ(detail->ViewModel()->TotalText(), carFirst ? "$60.00" : "$10.00");
}

TEST_F(StatisticsPagesTest, TheTitleAndTheIconOfACardOpenItsDetailPageWhichStoresTheWindow) {
    ShowOverview();
    driver.Tap("KindCardIcon3");
    auto* detail = dynamic_cast<ChartDetailPage*>(&driver.CurrentPage());
    ASSERT_TRUE(detail);
    // The card's position and its kind are different numbers: card 3 opens kind 0, and card 1
    // further down opens kind 7.
    EXPECT_EQ(detail->ViewModel()->ChartKind(), 0);
    EXPECT_EQ(driver.Find<Button>("ChartTitleButton").Text(), "Fuel costs");
    EXPECT_EQ(detail->DetailChart()->Series()[0]->Label(), "Spent on fuel") << "the legend keeps the card's text";
    EXPECT_EQ(detail->OptionSelector()->VisibleSegmentsCount(), 5);
    // Segment 1 is the window in use before any choice, and it yields the three monthly points
    // checked next.
    EXPECT_EQ(detail->OptionSelector()->SelectedIndex(), 1);
    EXPECT_EQ(detail->DetailChart()->Series()[0]->Points().size(), 3u);

    driver.ChooseSegment("OptionSelector", 4); // five years
    EXPECT_EQ(detail->DetailChart()->Series()[0]->Points().size(), 5u);
    KindRecordFacade kinds;
    auto stored = kinds.GetByKindAsync(ChartKindToOptionKind(0));
    Settle();
    // The stored value is 5 although the segment's index is 4, so the two must not be mixed up
    // when the options change.
    EXPECT_EQ(stored.Result()->Value, 5);

    ASSERT_TRUE(driver.GoBack());
    Settle();
    driver.Tap("KindCardTitleButton1");
    auto* washes = dynamic_cast<ChartDetailPage*>(&driver.CurrentPage());
    ASSERT_TRUE(washes);
    EXPECT_EQ(washes->ViewModel()->ChartKind(), 7);
    ASSERT_TRUE(driver.GoBack());
    Settle();
    // Going back led to the same overview page, whose fuel card had three points before. Five now
    // means it read the stored window again.
    EXPECT_EQ(driver.Find<Chart>("KindCardChart3").Series()[0]->Points().size(), 5u) << "the tab loads again with the window";
}

TEST_F(StatisticsPagesTest, TheSingleChartPageDrawsALineAndChartsTheVehicleChosenInItsPicker) {
    const auto van = AddVehicle("Old van");
    AddExpense(*van, Decimal(15), DateTime(2026, 5, 2), 0);

    auto page = std::make_shared<SingleChartPage>("Fuel costs", "Spent on fuel", 0);
    (void)Navigation().PushAsync(page);
    Settle();
    // The reference is taken once and read after each change of vehicle, so the page has to refill
    // this series and not replace it.
    const auto& series = *page->DetailChart()->Series()[0];
    EXPECT_TRUE(KindCast<platform::charts::SplineSeries>(&series));
    EXPECT_EQ(series.Label(), "Spent on fuel");
    EXPECT_EQ(series.Points().size(), 3u);
    EXPECT_TRUE(series.DataMarker().ShowMarker);
    EXPECT_EQ(page->VehiclePicker()->Title(), AppResources::ChooseVehicleText());

    // Each vehicle chosen in the picker is charted at once: April to June,
    // the van's fuel in May, the car's in June.
    struct Charted {
        std::string total;
        Decimal may;
        Decimal june;
    };
    // The points run from April at index 0 to June at index 2. The van's 15 of 2 May lands at
    // index 1, the car's 60 of 1 June at index 2, and the month without fuel counts as zero.
    const std::map<std::string, Charted> charted{{"Family car", {"$60.00", Decimal(0), Decimal(60)}},
                                                 {"Old van", {"$15.00", Decimal(15), Decimal(0)}}};
    ASSERT_TRUE(page->ViewModel()->SelectedVehicle());
    const std::string first = *page->ViewModel()->SelectedVehicle()->Name();
    const std::string other = first == "Family car" ? "Old van" : "Family car";
    // The third round goes back to the first vehicle, which shows that a vehicle charted before is
    // charted afresh.
    for (const auto& name : {first, other, first}) {
        // In the first round the vehicle is already chosen, so nothing is selected and the page's
        // own first load is checked.
        if (name != *page->ViewModel()->SelectedVehicle()->Name()) driver.Select("VehiclePicker", name);
        Settle();
        ASSERT_EQ(page->ViewModel()->SelectedVehicle()->Name(), name);
        EXPECT_EQ(page->ViewModel()->TotalText(), charted.at(name).total) << name;
        // Asserted because the next two lines read points 1 and 2.
        ASSERT_EQ(series.Points().size(), 3u) << name;
        EXPECT_EQ(series.Points()[1].Value, charted.at(name).may) << name;
        EXPECT_EQ(series.Points()[2].Value, charted.at(name).june) << name;
    }
}

TEST_F(StatisticsPagesTest, TheCardViewShowsItsContextsTitleInBlackAndThePictureClosesItself) {
    auto view = std::make_shared<RootXamlViewB>();
    auto detail = std::make_shared<ChartDetailViewModel>(std::make_shared<VehicleFacade>(), std::make_shared<ChartDataFacade>(),
                                                         std::make_shared<ExpenseFacade>(), std::make_shared<KindRecordFacade>(),
                                                         std::string("Tolls"), 12, Navigation());
    // The view is given its view model directly and is never put on a page, so these checks cover
    // its bindings and colours alone.
    view->SetBindingContext(Value(detail));
    EXPECT_EQ(view->CardTitleLabel()->Text(), "Tolls");
    EXPECT_EQ(view->CardTitleLabel()->TextColor(), platform::core::Color(0, 0, 0));
    EXPECT_EQ(view->CardChart()->Series()[0]->Color(), platform::core::Color::FromRgb(40, 159, 230));

    // The checks concern how the picture is fitted and how the page closes, not what the image
    // contains.
    auto picture = std::make_shared<XamlPageF>(ImageSource::FromFile("/nowhere/car.jpg"));
    (void)Navigation().PushModalAsync(std::make_shared<NavigationPage>(picture));
    Settle();
    EXPECT_EQ(picture->ShownImage()->Aspect(), Aspect::AspectFit);
    ASSERT_EQ(Navigation().ModalStack().size(), 1u);
    // The picture page sits inside a NavigationPage, and closing it must take that whole modal
    // entry off the stack.
    driver.Tap("CloseToolbarItem");
    EXPECT_TRUE(Navigation().ModalStack().empty());
}

} // namespace
} // namespace kelo
