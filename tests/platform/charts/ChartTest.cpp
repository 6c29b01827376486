/*
 * Builds a column chart by property name, the way a page would, and checks what reaches its parts.
 * BuildChart binds the chart to a Source whose members are looked up by name, so a change to the
 * source's collection travels through the series to the chart, which reports it as a change of
 * "Parts". Two tests drive the selection through SelectDataPoint and compare the events raised
 * with the index the series holds. The palette test needs no chart and asks a series directly for
 * its colours.
 */
#include "platform/charts/Chart.h"

#include "platform/core/Errors.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Builder.h"
#include "platform/forms/MemberTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::charts;
using platform::core::Decimal;
using platform::core::ObservableCollection;
namespace build = platform::forms::build;

// One data point. The series finds its members by the names in BindableMembers, so those strings
// must match the XBindingPath and YBindingPath given in BuildChart.
struct Point {
    std::string Caption;
    Decimal Amount;

    static const platform::forms::MemberTable<Point>& BindableMembers() {
        static const auto members = platform::forms::MemberTable<Point>()
                                        .ReadOnly("Caption", [](Point& p) { return p.Caption; })
                                        .ReadOnly("Amount", [](Point& p) { return p.Amount; });
        return members;
    }
};

using Points = ObservableCollection<std::shared_ptr<Point>>;

// What a page binds its chart to.
class Source : public platform::core::INotifyPropertyChanged {
public:
    static const platform::forms::MemberTable<Source>& BindableMembers() {
        // The explicit Points& return type matters: a deduced return type would give a copy of the
        // collection, and later calls to Add or Clear on items would not reach the series.
        static const auto members = platform::forms::MemberTable<Source>()
                                        .ReadOnly("Items", [](Source& s) -> Points& { return s.items; })
                                        .ReadOnly("TextColor", [](Source& s) { return s.textColor; });
        return members;
    }
    // The collection reports its own changes, so the tests drive the chart by changing it in
    // place. Assigning textColor raises nothing, as it is a plain field.
    Points items;
    std::string textColor = "#112233";
};

// Takes the amount as text so that it is parsed straight to a Decimal and never passes through a
// double.
std::shared_ptr<Point> P(std::string caption, const char* amount) {
    return std::make_shared<Point>(Point{std::move(caption), Decimal::Parse(amount)});
}

// The chart with handles to two parts nested inside it, so that tests can reach them without
// searching the tree.
struct Built {
    std::shared_ptr<Chart> chart;
    std::shared_ptr<ChartSeries> series;
    std::shared_ptr<ChartAxisLabelStyle> labels;
};

// Makes the chart from the inside out. build::Ref fills built.labels and built.series while the
// nested Make calls run, and the binding context is set on the finished chart.
Built BuildChart(const std::shared_ptr<Source>& source) {
    using build::Bind;
    using build::Make;
    Built built;
    built.chart = Make<Chart>(
        {{"PrimaryAxis", Make<CategoryAxis>({{"LabelRotationAngle", -45.0},
                                             {"LabelStyle", Make<ChartAxisLabelStyle>({{"TextColor", Bind("TextColor")}},
                                                                                      build::Ref(built.labels))}})},
         {"SecondaryAxis", Make<NumericalAxis>({})}},
        Make<ColumnSeries>({{"ItemsSource", Bind("Items")}, {"XBindingPath", "Caption"}, {"YBindingPath", "Amount"}},
                           build::Ref(built.series)));
    // Setting the context on the chart alone is enough: the "TextColor" and "Items" bindings of
    // the nested parts resolve against the same source.
    built.chart->SetBindingContext(platform::forms::Value(source));
    return built;
}

TEST(ChartTest, SeriesReadTheirPointsThroughTheBindingPathsAndFollowTheCollection) {
    auto source = std::make_shared<Source>();
    source->items.Add(P("Jan 26", "12.50"));
    const Built built = BuildChart(source);
    int partChanges = 0;
    // Adds 1 for a "Parts" change and 0 for other properties. It is attached after BuildChart, so
    // changes made while building are not counted.
    built.chart->PropertyChanged.Add([&](auto&, const auto& args) { partChanges += args.PropertyName == "Parts"; });

    // An assertion rather than an expectation, because the next lines index the first point.
    ASSERT_EQ(built.series->Points().size(), 1u);
    EXPECT_EQ(built.series->Points()[0].Caption, "Jan 26");
    EXPECT_EQ(built.series->Points()[0].Value, Decimal::Parse("12.50")) << "the amount stays exact";

    source->items.Add(P("Feb 26", "0.10"));
    EXPECT_EQ(partChanges, 1) << "a new point is a change of the chart's parts";
    EXPECT_EQ(built.series->Points()[1].Value, Decimal::Parse("0.10"));
    // Clear counts as one change, which takes the total from 1 to 2.
    source->items.Clear();
    EXPECT_EQ(partChanges, 2);
    EXPECT_TRUE(built.series->Points().empty());
}

TEST(ChartTest, NestedPartsBindAgainstTheChartsContextAndReportTheirChanges) {
    auto source = std::make_shared<Source>();
    const Built built = BuildChart(source);
    // The source holds the colour as a string, and the label style has it as a Color once the
    // binding has run.
    EXPECT_EQ(built.labels->TextColor(), platform::core::Color::Parse("#112233"));

    int partChanges = 0;
    built.chart->PropertyChanged.Add([&](auto&, const auto& args) { partChanges += args.PropertyName == "Parts"; });
    built.series->SetLabel("Fuel");
    built.labels->SetTextColor(platform::core::Color::Parse("#445566"));
    // One change from the series label and one from the label style's colour, which lies two
    // levels below the chart.
    EXPECT_EQ(partChanges, 2);
    built.chart->Add(std::make_shared<SplineSeries>());
    // Just a lower bound, so adding a series may raise more than one notification.
    EXPECT_GT(partChanges, 2) << "a series that comes changes the drawing";
}

TEST(ChartTest, TappingAPointSelectsItAndTappingItAgainSelectsNothing) {
    auto source = std::make_shared<Source>();
    source->items.Add(P("A", "1"));
    source->items.Add(P("B", "2"));
    const Built built = BuildChart(source);
    std::vector<std::pair<int, ChartSeries*>> seen;
    built.chart->SelectionChanged.Add(
        [&](Chart&, const ChartSelectionChangedEventArgs& args) { seen.emplace_back(args.SelectedDataPointIndex, args.SelectedSeries); });

    built.chart->SelectDataPoint(*built.series, 1);
    EXPECT_EQ(built.series->SelectedDataPointIndex(), 1);
    // Moving from point 1 to point 0 raises a single event with 0, with no -1 in between. The
    // second call on point 0 toggles it off and raises -1, so the events read 1, 0, -1.
    built.chart->SelectDataPoint(*built.series, 0);
    built.chart->SelectDataPoint(*built.series, 0);
    EXPECT_EQ(built.series->SelectedDataPointIndex(), -1);
    const std::vector<std::pair<int, ChartSeries*>> expected{
        {1, built.series.get()}, {0, built.series.get()}, {-1, built.series.get()}};
    EXPECT_EQ(seen, expected);
    // With two points the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(built.chart->SelectDataPoint(*built.series, 2), platform::core::ArgumentOutOfRangeException);
}

// A selection is held as an index. If index 1 outlived the refill, the next tap on point 1 would
// count as a second tap and deselect it.
TEST(ChartTest, RefilledPointsClearTheSelectionSoTheNextTapSelects) {
    auto source = std::make_shared<Source>();
    source->items.Add(P("A", "1"));
    source->items.Add(P("B", "2"));
    const Built built = BuildChart(source);
    std::vector<int> seen;
    built.chart->SelectionChanged.Add(
        [&](Chart&, const ChartSelectionChangedEventArgs& args) { seen.push_back(args.SelectedDataPointIndex); });
    built.chart->SelectDataPoint(*built.series, 1);

    // What a reload does: empty the points, then fill them again.
    source->items.Clear();
    source->items.Add(P("C", "3"));
    source->items.Add(P("D", "4"));
    EXPECT_EQ(built.series->SelectedDataPointIndex(), -1) << "the old point is not drawn as selected";
    built.chart->SelectDataPoint(*built.series, 1);
    EXPECT_EQ(built.series->SelectedDataPointIndex(), 1) << "the first tap selects";
    // The 1 comes from the first tap, the -1 from the refill and the last 1 from the new tap. The
    // two Add calls raise no selection event.
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 1})) << "the chart reports the cleared selection once";
}

TEST(ChartTest, ACustomPaletteGivesPointIItsColourAndRepeats) {
    auto model = std::make_shared<ChartColorModel>();
    auto colors = std::make_shared<ObservableCollection<platform::core::Color>>();
    colors->Add(platform::core::Color::Parse("#FF0000"));
    colors->Add(platform::core::Color::Parse("#00FF00"));
    model->SetCustomBrushes(platform::forms::Value(colors));
    auto series = std::make_shared<DoughnutSeries>();
    series->SetColor(platform::core::Color::Parse("#0000FF"));
    series->SetColorModel(model);
    // Custom brushes are already set here but have no effect until the palette is switched to
    // Custom.
    EXPECT_EQ(series->PointColor(2), platform::core::Color::Parse("#0000FF")) << "the natural palette: the series' colour";
    model->SetPalette(ChartColorPalette::Custom);
    EXPECT_EQ(series->PointColor(1), platform::core::Color::Parse("#00FF00"));
    // The colours wrap around: with two brushes, point 2 takes brush 2 % 2 = 0, the red one.
    EXPECT_EQ(series->PointColor(2), platform::core::Color::Parse("#FF0000"));
}

} // namespace
