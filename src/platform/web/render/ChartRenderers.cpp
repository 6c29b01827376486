// The charts as inline SVG, drawn on the server like any other markup. The
// plot's width follows the screen: across the plot every position is a
// percentage, so the browser places the columns, markers and labels for
// whatever width the card has, and only heights are in pixels (the chart's
// HeightRequest), which keeps the text at its size. A spline, which needs
// absolute coordinates, is drawn in a viewBox stretched across the plot
// with a stroke that does not stretch.
//
// Each point is a focusable button (tap or Enter selects it: "select" with
// the point's index and the series' index in "n"), the legend is text, and
// a visually hidden table holds every value for a screen reader.

#include "platform/web/Wire.h"
#include "platform/web/render/StockRenderers.h"

#include "platform/charts/Chart.h"
#include "platform/charts/ChartLayout.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/NumberFormat.h"
#include "platform/web/WebEvent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform::web::stock {
namespace {

namespace attr = wire::attr;

using namespace platform::charts;
namespace geo = platform::charts::layout;

constexpr double DefaultHeight = 250;
constexpr double ValueAxisWidth = 48;
constexpr double FontSize = 11;
constexpr double LegendHeight = 24;
// A value at the top of the axis is drawn this far below the svg's edge, which leaves room for the
// upper half of its tick label.
constexpr double TopGap = 8;

// Takes a fraction of the plot's width and keeps three decimals of the percentage: 1/3 gives
// 33.333%.
std::string Percent(double fraction) { return CssNumber(std::round(fraction * 100000) / 1000) + "%"; }
// Keeps two decimals and adds no unit, so the result also fits path data and a viewBox, where a
// unit is not allowed.
std::string Px(double value) { return CssNumber(std::round(value * 100) / 100); }

// The hidden table, a point's label and a ring's text all take their wording from here.
// PointButton relies on that when it looks for the drawn text inside the label.
std::string ValueText(const core::Decimal& value) {
    return core::NumberFormat::Number(value, 2, core::CultureInfo::CurrentCulture());
}

std::string TickText(double value, double interval) {
    // Enough decimals for the interval's first digit: 0.5 gives 1 and 0.02 gives 2. The small
    // subtraction keeps a rounding error from adding a digit, as when the logarithm for 0.01 comes
    // out just above 2. The interval must be above zero, since its logarithm is taken.
    const int decimals = interval >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(interval) - 1e-9));
    return core::NumberFormat::Number(value, decimals, core::CultureInfo::CurrentCulture());
}

std::string ColourOr(const core::Color& color, std::string_view fallback) {
    std::string css = CssColor(color);
    return css.empty() ? std::string(fallback) : css;
}

// Empty without a style. The callers then leave the colour out, so the text keeps the one it
// inherits.
std::string TextColourOf(const std::shared_ptr<ChartTextStyle>& style) {
    return style ? CssColor(style->TextColor()) : std::string();
}

std::vector<double> Floating(const std::vector<ChartPoint>& points) {
    std::vector<double> values;
    for (const auto& point : points) values.push_back(point.Value.ToDouble());
    return values;
}

// A point's button: its label says what it is, and holds the text drawn on
// it (`shown`) so that one who reads the screen and one who hears it meet
// the same words; aria-pressed tells whether it is the selected one.
Node& PointButton(Node& parent, const ChartPoint& point, std::size_t index, std::size_t series, bool selected,
                  const std::string& shown = {}) {
    std::string label = (point.Caption.empty() ? std::string() : point.Caption + ": ") + ValueText(point.Value);
    // A caption "May" with a value that reads 5 gives "May: 5", and a drawn "20 %" makes it "May:
    // 5 (20 %)". A drawn text that the label already contains is not said twice.
    if (!shown.empty() && label.find(shown) == std::string::npos) label += " (" + shown + ")";
    Node& button = parent.Add(Node("g"));
    button.Class("k-chart-point")
        .Attr("role", "button")
        .Attr("tabindex", "0")
        .Attr(attr::Index, std::to_string(index))
        .Attr(attr::Series, std::to_string(series))
        .Attr("aria-pressed", selected ? "true" : "false")
        .Attr("aria-label", label);
    if (selected) button.Class("k-chart-selected");
    // The caller draws the point's shape into the returned group, so that a tap on the shape
    // counts as a tap on the button.
    return button;
}

void AddValueTable(Node& chart, const ChartSeries& series, const std::vector<ChartPoint>& points) {
    Node& table = chart.Add(Node("table"));
    table.Class("k-visually-hidden");
    if (!series.Label().empty()) table.AddElement("caption", series.Label());
    for (const auto& point : points) {
        Node& row = table.Add(Node("tr"));
        row.Add(Node("th")).Attr("scope", "row").AddText(point.Caption);
        row.AddElement("td", ValueText(point.Value));
    }
}

// The summary a screen reader announces for the chart.
std::string Summary(const Chart& chart, const std::vector<std::vector<ChartPoint>>& allPoints) {
    // The chart's own description wins. Without one the text is put together from the series, such
    // as "Sales: 12 values; Costs: 1 value". allPoints must hold one list for each series, in the
    // series' order.
    if (!chart.Description().empty()) return chart.Description();
    std::string summary;
    for (std::size_t s = 0; s < chart.Series().Count(); ++s) {
        const auto& series = chart.Series()[s];
        const auto& points = allPoints[s];
        if (!summary.empty()) summary += "; ";
        summary += series->Label().empty() ? std::string("Chart") : series->Label();
        summary += ": " + std::to_string(points.size()) + (points.size() == 1 ? " value" : " values");
    }
    return summary;
}

// Render reads the points once and hands the same lists to the drawing, the legend and the hidden
// tables, so they agree with one another. A series' position in the chart links it to its list. A
// tap comes back to OnEvent as a pair of indexes, which it checks before it selects the point.
class ChartRenderer final : public ElementRenderer {
public:
    // A change of any part is raised on the chart itself ("Parts"), so the
    // chart follows from the element alone.
    Node Render(forms::Element& element, RenderContext&) override {
        auto& chart = static_cast<Chart&>(element);
        // Each series' points, read once from its source.
        std::vector<std::vector<ChartPoint>> points;
        for (const auto& series : chart.Series()) points.push_back(series->Points());
        Node node("div");
        node.Class("k-chart").Attr("role", "figure").Attr("aria-label", Summary(chart, points));
        // A requested height counts only when it is set and above zero. An unset one becomes -1
        // here, fails the test and leaves the default.
        const double height =
            IfSet<double>(chart, forms::VisualElement::HeightRequestProperty).value_or(-1) > 0
                ? chart.HeightRequest()
                : DefaultHeight;
        const auto legend = chart.Legend();
        const bool showLegend = legend && legend->IsVisible();
        // The legend's share comes off the height first: 250 with a legend leaves 226. A request
        // of 50 would leave 26 and is raised to 40, so the chart can then be taller than was
        // asked.
        const double drawn = std::max(height - (showLegend ? LegendHeight : 0), 40.0);

        const DoughnutSeries* ring = nullptr;
        std::size_t ringIndex = 0;
        std::vector<std::size_t> cartesian;
        // The first doughnut series decides the form of the whole chart. When there is one, the
        // other series are not drawn, neither columns and splines nor a second ring.
        for (std::size_t s = 0; s < chart.Series().Count(); ++s) {
            const auto* doughnut = forms::KindCast<DoughnutSeries>(chart.Series()[s].get());
            if (!doughnut) cartesian.push_back(s);
            else if (!ring) {
                ring = doughnut;
                ringIndex = s;
            }
        }
        if (ring) DrawRing(node, *ring, points[ringIndex], drawn);
        else DrawCartesian(node, chart, cartesian, points, drawn);
        if (showLegend) DrawLegend(node, chart, *legend, points);
        // Each series gets its table, including one that a ring kept from being drawn.
        for (std::size_t s = 0; s < chart.Series().Count(); ++s) AddValueTable(node, *chart.Series()[s], points[s]);
        return node;
    }

    bool OnEvent(forms::Element& element, const WebEvent& event) override {
        auto& chart = static_cast<Chart&>(element);
        if (event.type != EventType::Select || !event.number) return false;
        // The series' index comes from the browser: checked before it becomes an index.
        const double seriesNumber = event.numbers.empty() ? 0 : event.numbers[0];
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well. With two series, -1 and 2 are refused, while 0 and 1 pass. An event without a
        // series number has been given 0, the first series.
        if (!(seriesNumber >= 0 && seriesNumber < static_cast<double>(chart.Series().Count()))) return false;
        ChartSeries& series = *chart.Series()[static_cast<std::size_t>(seriesNumber)];
        // The point's index is compared as a 64-bit number before it is narrowed to int. With 12
        // items, 0 to 11 pass; an empty source refuses every index.
        if (*event.number < 0 || *event.number >= static_cast<std::int64_t>(series.ItemsSource().Items().size()))
            return false;
        chart.SelectDataPoint(series, static_cast<int>(*event.number));
        return true;
    }

private:
    // A first pass over the given series gathers what they share: all values for one common value
    // axis, the largest number of points for the slots, and the longest caption for the room under
    // the plot. Two svgs follow side by side, the tick labels at a fixed width and the plot at the
    // width that is left.
    static void DrawCartesian(Node& node, const Chart& chart, const std::vector<std::size_t>& series,
                              const std::vector<std::vector<ChartPoint>>& points, double height) {
        const auto category = chart.PrimaryAxis();
        const auto numeric = chart.SecondaryAxis();
        std::vector<double> all;
        std::size_t slots = 0;
        std::size_t longest = 0;
        for (const std::size_t s : series) {
            for (const auto& point : points[s]) {
                all.push_back(point.Value.ToDouble());
                longest = std::max(longest, point.Caption.size());
            }
            slots = std::max(slots, points[s].size());
        }
        const double angle = category ? category->LabelRotationAngle() : 0;
        const double labelsHeight = geo::RotatedLabelHeight(longest, angle, FontSize) + 6;
        // What remains between the top gap and the category labels. From a height of 226 with
        // labels taking 26, the plot gets 226 - 26 - 8 = 192. A small chart still gets 20, even if
        // its labels then reach past the height.
        const double plotHeight = std::max(height - labelsHeight - TopGap, 20.0);
        const geo::AxisTicks ticks = geo::NiceTicks(all);
        // SVG's y grows downwards, so the fraction is turned round. With a plot height of 192,
        // fraction 1 lands at 8, 0.25 at 8 + 0.75 * 192 = 152, and 0 at 200.
        const auto yOf = [&](double value) { return TopGap + (1 - geo::Fraction(ticks, value)) * plotHeight; };

        Node& body = node.Add(Node("div"));
        body.Class("k-chart-body");
        // The value axis: a fixed column of right-aligned tick labels.
        Node& values = body.Add(Node("svg"));
        // Hidden from a screen reader, which finds the exact values in the table.
        values.Class("k-chart-values").Attr("width", Px(ValueAxisWidth)).Attr("height", Px(height)).Attr("aria-hidden", "true");
        if (const std::string colour = numeric ? TextColourOf(numeric->LabelStyle()) : std::string(); !colour.empty())
            values.Attr("fill", colour);
        for (const double tick : ticks.Values) {
            // The text ends at x = 42 and grows to the left, which leaves 6 pixels before the
            // plot.
            values.Add(Node("text"))
                .Attr("x", Px(ValueAxisWidth - 6))
                .Attr("y", Px(yOf(tick)))
                .Attr("text-anchor", "end")
                .Attr("dominant-baseline", "middle")
                .AddText(TickText(tick, ticks.Interval));
        }

        Node& plot = body.Add(Node("svg"));
        // This svg has the same height as the value axis and uses the same yOf, which is what
        // keeps each grid line level with its tick label.
        plot.Class("k-chart-plot").Attr("width", "100%").Attr("height", Px(height)).Attr("role", "group");
        // The grid comes first because SVG paints in document order; added later, it would lie
        // over the columns and lines.
        for (const double tick : ticks.Values) {
            Node& line = plot.Add(Node("line"));
            // An exact comparison: a tick that is only nearly zero is drawn as an ordinary grid
            // line.
            line.Class(tick == 0 ? "k-chart-zero" : "k-chart-grid")
                .Attr("x1", "0").Attr("x2", "100%").Attr("y1", Px(yOf(tick))).Attr("y2", Px(yOf(tick)));
        }
        for (const std::size_t s : series) {
            const ChartSeries& one = *chart.Series()[s];
            const auto& seriesPoints = points[s];
            const int selected = one.SelectedDataPointIndex();
            if (forms::KindCast<SplineSeries>(&one)) DrawSpline(plot, one, seriesPoints, s, selected, slots, height, yOf);
            else DrawColumns(plot, one, seriesPoints, s, selected, ticks, plotHeight);
        }
        // The category labels, each turned about its slot's middle under the plot.
        const std::string labelColour = category ? TextColourOf(category->LabelStyle()) : std::string();
        Node& labels = plot.Add(Node("g"));
        labels.Class("k-chart-categories").Attr("aria-hidden", "true");
        if (!labelColour.empty()) labels.Attr("fill", labelColour);
        // Without this test, front() would be called on an empty list when the chart has no series
        // to draw. The captions under the plot are those of the first drawn series; the others'
        // captions appear in their buttons and tables.
        if (!series.empty()) {
            const auto& first = points[series.front()];
            for (std::size_t i = 0; i < first.size(); ++i) {
                // A nested svg moves the origin to the slot's middle, since a rotation in the
                // transform attribute cannot take its centre as a percentage. It must let its
                // content overflow: an inner svg clips by default, and the text reaches left of
                // its origin.
                Node& place = labels.Add(Node("svg"));
                place.Attr("x", Percent(geo::SlotCentre(i, slots))).Attr("y", Px(TopGap + plotHeight + 4)).Attr("overflow", "visible");
                Node& text = place.Add(Node("text"));
                // A turned caption ends at the slot's middle and trails away from it; a level one
                // is centred on it.
                if (angle != 0)
                    text.Attr("transform", "rotate(" + CssNumber(angle) + ")").Attr("text-anchor", "end");
                else
                    text.Attr("text-anchor", "middle");
                text.Attr("dominant-baseline", "hanging").AddText(first[i].Caption);
            }
        }
    }

    static void DrawColumns(Node& plot, const ChartSeries& series, const std::vector<ChartPoint>& points, std::size_t index,
                            int selected, const geo::AxisTicks& ticks, double plotHeight) {
        // The columns come back as fractions of the plot and are matched to the points by
        // position, so Columns must return them in the points' order. With a plot height of 192, a
        // Top of 0.25 and a Height of 0.75 give y = 8 + 48 = 56 and a height of 144.
        const auto columns = geo::Columns(Floating(points), ticks);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            Node& button = PointButton(plot, points[i], i, index, static_cast<int>(i) == selected);
            button.Add(Node("rect"))
                .Attr("x", Percent(columns[i].Left))
                .Attr("width", Percent(columns[i].Width))
                .Attr("y", Px(TopGap + columns[i].Top * plotHeight))
                .Attr("height", Px(columns[i].Height * plotHeight))
                .Attr("fill", ColourOr(series.PointColor(i), "currentColor"));
        }
    }

    template <class YOf>
    static void DrawSpline(Node& plot, const ChartSeries& series, const std::vector<ChartPoint>& points, std::size_t index,
                           int selected, std::size_t slots, double height, const YOf& yOf) {
        // The viewBox's width in its own units: a slot centre at 0.125 lies at x = 125, whatever
        // the card's width.
        constexpr double Across = 1000;
        std::vector<geo::Point> line;
        for (std::size_t i = 0; i < points.size(); ++i)
            line.push_back(geo::Point{geo::SlotCentre(i, slots) * Across, yOf(points[i].Value.ToDouble())});
        const std::string colour = ColourOr(series.Color(), "currentColor");
        // A single point makes no line and shows only its dot.
        if (line.size() >= 2) {
            std::string d = "M" + Px(line[0].X) + " " + Px(line[0].Y);
            // Each piece is a cubic Bézier curve that starts where the one before it ended, so the
            // path needs just one "M".
            for (const auto& piece : geo::MonotoneSpline(line)) {
                d += "C" + Px(piece.Control1.X) + " " + Px(piece.Control1.Y) + " " + Px(piece.Control2.X) + " " +
                     Px(piece.Control2.Y) + " " + Px(piece.End.X) + " " + Px(piece.End.Y);
            }
            Node& stretched = plot.Add(Node("svg"));
            // "none" lets the two directions scale apart. The default would scale both alike and
            // centre the drawing, and the line would miss its dots.
            stretched.Attr("width", "100%").Attr("height", "100%").Attr("preserveAspectRatio", "none");
            // The viewBox is as high as the svg is in pixels, so only x is stretched and the y
            // values from yOf hold as they are.
            stretched.Attr("viewBox", "0 0 " + Px(Across) + " " + Px(height));
            stretched.Attr("aria-hidden", "true");
            stretched.Add(Node("path"))
                .Class("k-chart-line")
                .Attr("d", d)
                .Attr("fill", "none")
                .Attr("stroke", colour)
                .Attr("stroke-width", "2")
                .Attr("vector-effect", "non-scaling-stroke");
        }
        const ChartDataMarker marker = series.DataMarker();
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The dots stand outside the stretched svg and are placed by percentage, so they keep
            // their shape at any width and lie over the line.
            Node& button = PointButton(plot, points[i], i, index, static_cast<int>(i) == selected);
            Node& dot = button.Add(Node("ellipse"));
            // Without a marker the dot is still drawn, transparent and with a radius of 4. A
            // transparent fill takes taps where "none" would not, so the point stays selectable.
            dot.Attr("cx", Percent(geo::SlotCentre(i, slots)))
                .Attr("cy", Px(line[i].Y))
                .Attr("rx", Px(marker.ShowMarker ? marker.MarkerWidth / 2 : 4))
                .Attr("ry", Px(marker.ShowMarker ? marker.MarkerHeight / 2 : 4))
                .Attr("fill", marker.ShowMarker ? ColourOr(marker.MarkerColor, colour) : "transparent");
            if (marker.ShowMarker && marker.MarkerBorderWidth > 0)
                dot.Attr("stroke", ColourOr(marker.MarkerBorderColor, colour)).Attr("stroke-width", Px(marker.MarkerBorderWidth));
        }
    }

    static void DrawRing(Node& node, const DoughnutSeries& series, const std::vector<ChartPoint>& points, double height) {
        const double size = height;
        const double centre = size / 2;
        // The 4 pixels left free are as many as a selected segment moves outwards, so it reaches
        // the edge without being cut off. A height of 226 gives a centre of 113 and an outer
        // radius of 109.
        const double outer = centre - 4;
        // At 0 the ring is a full pie. The upper limit keeps the band at least a twentieth of the
        // outer radius wide.
        const double coefficient = std::clamp(series.DoughnutCoefficient(), 0.0, 0.95);
        const double inner = outer * coefficient;
        Node& svg = node.Add(Node("svg"));
        svg.Class("k-chart-ring")
            .Attr("width", "100%")
            .Attr("height", Px(size))
            .Attr("viewBox", "0 0 " + Px(size) + " " + Px(size))
            .Attr("role", "group");
        const ChartDataMarker marker = series.DataMarker();
        const int selected = series.SelectedDataPointIndex();
        // A segment carries the index of its point. Use that index, not the segment's position in
        // this loop, to reach the point, its colour and its selection.
        for (const auto& segment : geo::Segments(Floating(points), series.StartAngle())) {
            const bool isSelected = static_cast<int>(segment.Index) == selected;
            // A segment below 4 % of the whole gets no text on the ring; its value is still in the
            // button's label and the table.
            const bool labelled = marker.ShowLabel && segment.Share >= 0.04;
            // Under Percentage a share of 0.256 reads "26 %"; any other setting shows the point's
            // value.
            const std::string text = !labelled ? std::string()
                                     : marker.LabelContent == LabelContent::Percentage
                                         ? core::NumberFormat::Number(segment.Share * 100, 0, core::CultureInfo::CurrentCulture()) + " %"
                                         : ValueText(points[segment.Index].Value);
            Node& button = PointButton(svg, points[segment.Index], segment.Index, 0, isSelected, text);
            // The selected segment stands out from the ring.
            const double lift = isSelected ? 4 : 0;
            // The shift points along the segment's middle angle: one from 30 to 90 moves towards
            // 60. Without a lift it is zero.
            const geo::Point shift = geo::PointAt(0, 0, lift, (segment.StartAngle + segment.EndAngle) / 2);
            button.Add(Node("path"))
                .Attr("d", geo::SegmentPath(segment, centre + shift.X, centre + shift.Y, outer, inner))
                .Attr("fill", ColourOr(series.PointColor(segment.Index), "currentColor"))
                .Attr("fill-rule", "evenodd");
            if (labelled) {
                // Beside the button, not in it: the button's name already says it, and a
                // text inside a button belongs in its name word for word.
                const geo::Point at = geo::PointAt(centre, centre, (outer + inner) / 2, (segment.StartAngle + segment.EndAngle) / 2);
                // The text sits halfway through the band, at radius 81.75 for radii of 109 and
                // 54.5. It is placed from the ring's own centre, so it stays where it is when its
                // segment is lifted.
                svg.Add(Node("text"))
                    .Class("k-chart-data-label")
                    .Attr("x", Px(at.X))
                    .Attr("y", Px(at.Y))
                    .Attr("text-anchor", "middle")
                    .Attr("dominant-baseline", "middle")
                    .Attr("aria-hidden", "true")
                    .AddText(text);
            }
        }
    }

    static void DrawLegend(Node& node, const Chart& chart, const ChartLegend& legend,
                           const std::vector<std::vector<ChartPoint>>& allPoints) {
        Node& list = node.Add(Node("ul"));
        list.Class("k-chart-legend");
        if (const std::string colour = TextColourOf(legend.LabelStyle()); !colour.empty()) list.Style("color", colour);
        for (std::size_t s = 0; s < chart.Series().Count(); ++s) {
            const auto& series = chart.Series()[s];
            if (!series->IsVisibleOnLegend()) continue;
            if (const auto* ring = forms::KindCast<DoughnutSeries>(series.get())) {
                // A ring's legend names its segments.
                const auto& points = allPoints[s];
                for (std::size_t i = 0; i < points.size(); ++i) {
                    // A point of zero or less is left out of the ring's legend.
                    if (!(points[i].Value.ToDouble() > 0)) continue;
                    Node& item = list.Add(Node("li"));
                    // The same colour and fallback as in DrawRing, so a swatch matches its
                    // segment.
                    item.Add(Node("span")).Class("k-chart-swatch").Style("background-color", ColourOr(ring->PointColor(i), "currentColor"));
                    item.AddText(points[i].Caption);
                }
                continue;
            }
            // This test comes after the ring's branch, so a ring without a label still names its
            // segments, while another series without one has nothing to show and is left out.
            if (series->Label().empty()) continue;
            Node& item = list.Add(Node("li"));
            item.Add(Node("span")).Class("k-chart-swatch").Style("background-color", ColourOr(series->Color(), "currentColor"));
            item.AddText(series->Label());
        }
    }
};

} // namespace

void RegisterChartRenderers(WebRendererRegistry& registry) { RegisterRenderer<Chart, ChartRenderer>(registry); }

} // namespace platform::web::stock
