/*
 * Draws charts through the screen and checks the resulting nodes, then sends select events back
 * in. The fixture puts one chart on the page and keeps one collection of points; AddSeries binds a
 * series to that collection by member name, and AddPoint fills it, before or after drawing. Column
 * and ring tests examine the tree that Draw returns, while the selection test goes through the
 * rendered page region. Numbers are expected in German format, because the fixture sets that
 * culture for the length of each test.
 */
#include "WebRenderTestSupport.h"

#include "platform/charts/Chart.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/Decimal.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/MemberTable.h"
#include "platform/web/render/Html.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::charts;
using platform::core::Decimal;
using platform::web::EventType;
using platform::web::Node;

struct Point {
    std::string Caption;
    Decimal Amount;

    // The names registered here are what the binding paths in AddSeries look up; both must change
    // together.
    static const platform::forms::MemberTable<Point>& BindableMembers() {
        static const auto members = platform::forms::MemberTable<Point>()
                                        .ReadOnly("Caption", [](Point& p) { return p.Caption; })
                                        .ReadOnly("Amount", [](Point& p) { return p.Amount; });
        return members;
    }
};

using Points = platform::core::ObservableCollection<std::shared_ptr<Point>>;

class ChartRendererTest : public webtest::WebRenderTest {
protected:
    ChartRendererTest() {
        platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo("de-DE"));
        chart->SetHeightRequest(250);
        stack->Children().Add(chart);
    }
    // The current culture is shared state that outlives the fixture, so it is put back for the
    // tests that follow.
    ~ChartRendererTest() override { platform::core::CultureInfo::SetCurrentCulture(previous); }

    // Each series reads the same collection, so points may be added after this call. The series is
    // returned so that a test can still set its label or colour.
    std::shared_ptr<ChartSeries> AddSeries(std::shared_ptr<ChartSeries> series) {
        series->SetItemsSource(platform::forms::Value(points));
        series->SetXBindingPath("Caption");
        series->SetYBindingPath("Amount");
        chart->Add(series);
        return series;
    }
    void AddPoint(std::string caption, const char* amount) {
        points->Add(std::make_shared<Point>(Point{std::move(caption), Decimal::Parse(amount)}));
    }
    // The result points into the tree of the given node, so that node must outlive it; the tests
    // keep it in a local variable.
    static std::vector<const Node*> WithClass(const Node& node, std::string_view tag, std::string_view cssClass) {
        std::vector<const Node*> found;
        for (const Node* each : node.FindAll(tag))
            if (each->HasClass(cssClass)) found.push_back(each);
        return found;
    }

    // Members are initialized before the constructor's body runs, so this holds the culture from
    // before the switch to German.
    platform::core::CultureInfo previous = platform::core::CultureInfo::CurrentCulture();
    std::shared_ptr<Points> points = std::make_shared<Points>();
    std::shared_ptr<Chart> chart = std::make_shared<Chart>();
};

TEST_F(ChartRendererTest, ColumnsAreButtonsAcrossThePlotWithSlantedCaptionsAndAHiddenTable) {
    auto axis = std::make_shared<CategoryAxis>();
    axis->SetLabelRotationAngle(-45);
    chart->SetPrimaryAxis(axis);
    chart->SetSecondaryAxis(std::make_shared<NumericalAxis>());
    chart->SetLegend(std::make_shared<ChartLegend>());
    auto series = AddSeries(std::make_shared<ColumnSeries>());
    series->SetLabel("Kraftstoff");
    series->SetColor(platform::core::Color::Parse("#289FE6"));
    AddPoint("Jan. 26", "1234.5");
    AddPoint("Feb. 26", "0");

    const Node node = screen.Draw(*chart);
    EXPECT_TRUE(node.HasClass("k-chart"));
    EXPECT_EQ(node.Find("role"), "figure");
    EXPECT_EQ(node.Find("aria-label"), "Kraftstoff: 2 values");
    const auto bars = WithClass(node, "g", "k-chart-point");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->Find("role"), "button");
    EXPECT_EQ(bars[0]->Find("tabindex"), "0");
    EXPECT_EQ(bars[0]->Find("aria-label"), "Jan. 26: 1.234,50") << "values in the culture's number format";
    EXPECT_EQ(bars[0]->Find("aria-pressed"), "false");
    const Node* rect = bars[0]->FindAll("rect").at(0);
    // Two points divide the plot into slots of 50 %. A column 35 % wide in the middle of its slot
    // leaves 7.5 % on either side, so the first starts at 7.5 %.
    EXPECT_EQ(rect->Find("x"), "7.5%");
    EXPECT_EQ(rect->Find("width"), "35%");
    EXPECT_EQ(rect->Find("fill"), "#289fe6");
    EXPECT_EQ(bars[1]->FindAll("rect").at(0)->Find("height"), "0") << "a zero is a column of no height";

    const auto ticks = WithClass(node, "svg", "k-chart-values").at(0)->FindAll("text");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front()->InnerText(), "0");
    // The scale ends at a round value above the largest amount: 1234.5 leads to 1.500, with the
    // German thousands point.
    EXPECT_EQ(ticks.back()->InnerText(), "1.500");
    const auto captions = WithClass(node, "g", "k-chart-categories").at(0)->FindAll("text");
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0]->Find("transform"), "rotate(-45)");
    EXPECT_EQ(captions[1]->InnerText(), "Feb. 26");
    EXPECT_EQ(WithClass(node, "ul", "k-chart-legend").at(0)->InnerText(), "Kraftstoff");
    const auto table = WithClass(node, "table", "k-visually-hidden");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0]->FindAll("td").at(0)->InnerText(), "1.234,50");
}

// Shares are taken of the positive points alone: 75 of 75 + 25 is 75 %. Were the refund of -10
// counted in the total, Fuel would have 75 of 90, about 83 %.
TEST_F(ChartRendererTest, ARingDrawsOneSegmentPerPositivePointWithItsShare) {
    auto ring = std::make_shared<DoughnutSeries>();
    ring->SetDoughnutCoefficient(0.7);
    ring->SetDataMarker(ChartDataMarker{.ShowLabel = true, .LabelContent = LabelContent::Percentage});
    AddSeries(ring);
    AddPoint("Fuel", "75");
    AddPoint("Refund", "-10");
    AddPoint("Tyres", "25");

    const Node node = screen.Draw(*chart);
    const auto segments = WithClass(node, "g", "k-chart-point");
    ASSERT_EQ(segments.size(), 2u) << "a negative total makes no segment";
    // Tyres is the second segment but the third point. The index must be that of the point, since
    // a select event names a point by its place in the collection.
    EXPECT_EQ(segments[1]->Find("data-index"), "2") << "a segment keeps its point's index";
    EXPECT_EQ(WithClass(node, "text", "k-chart-data-label").at(0)->InnerText(), "75 %");
    EXPECT_TRUE(segments[0]->FindAll("text").empty()) << "the share is drawn beside the button, not in it";
    EXPECT_EQ(segments[0]->Find("aria-label"), "Fuel: 75,00 (75 %)") << "its name holds what is drawn on it";
    const std::string path = *segments[0]->FindAll("path").at(0)->Find("d");
    EXPECT_EQ(path.substr(0, 1), "M");
    // In an SVG arc the fourth number is the large-arc flag. 75 % is 270 degrees, more than a half
    // circle, so it must be 1; with 0 the path would take the short way round.
    EXPECT_NE(path.find("A121 121 0 1 1"), std::string::npos) << "three quarters take the large arc: " << path;
    EXPECT_EQ(WithClass(node, "table", "k-visually-hidden").at(0)->FindAll("tr").size(), 3u)
        << "the table holds every value, the refund too";
}

TEST_F(ChartRendererTest, ASelectEventSelectsThePointAndANewPointRedrawsTheChart) {
    auto series = AddSeries(std::make_shared<SplineSeries>());
    AddPoint("A", "1");
    AddPoint("B", "3");
    std::vector<int> selections;
    chart->SelectionChanged.Add([&](Chart&, const ChartSelectionChangedEventArgs& args) { selections.push_back(args.SelectedDataPointIndex); });
    RenderOnce();

    auto event = EventFor(*chart, EventType::Select);
    event.number = 1;
    // The same event is applied twice: the first selects point 1, the second takes the selection
    // back, which handlers see as index -1.
    EXPECT_TRUE(screen.Apply(event));
    event.number = 1;
    EXPECT_TRUE(screen.Apply(event));
    event.number = 5;
    EXPECT_FALSE(screen.Apply(event)) << "past the points";
    // Point 0 exists, so from here on only the series number can be the reason for a refusal. The
    // chart has a single series, number 0; 1 is past it, -1 before it, and 1e300 fits no integer
    // type, so it has to be refused before any conversion.
    event.number = 0;
    for (const double series : {1.0, -1.0, 1e300}) {
        event.numbers = {series};
        EXPECT_FALSE(screen.Apply(event)) << "no series " << series;
    }
    // The refused events raised no change, so only the two accepted ones are recorded.
    EXPECT_EQ(selections, (std::vector<int>{1, -1}));

    EXPECT_EQ(RegionHtml("page").find("k-chart-line") != std::string::npos, true);
    // Nothing but the collection changes here; the next rendering must pick that up without a call
    // on the chart.
    AddPoint("C", "2");
    const std::string html = RegionHtml("page");
    EXPECT_NE(html.find("aria-label=\"C: 2,00\""), std::string::npos) << "the new point is drawn";
}

} // namespace
