#pragma once

#include "platform/core/Color.h"
#include "platform/core/Decimal.h"
#include "platform/core/Event.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/Value.h"
#include "platform/forms/VisualElement.h"

#include <memory>
#include <string>
#include <vector>

// The chart kit: headless chart elements of the page toolkit. A chart holds
// axes, series, a legend and behaviours as its parts; every part is an
// element of the chart's tree, so that its properties bind against the
// chart's binding context. A series reads its points from ItemsSource
// through XBindingPath and YBindingPath and follows a source that reports
// its changes. Any change of a part is raised on the chart as a change of
// "Parts", which is what a renderer of the chart watches.
namespace platform::charts {

class Chart;

// A part of a chart: tells the chart it belongs to when it changes.
class ChartElement : public forms::Element {
public:
    KELO_ELEMENT_KIND(ChartElement, forms::Element)

protected:
    void OnPropertyChanged(std::string_view propertyName) override;
    // Tells the chart above (if any) that this part changed.
    void NotifyChart();
    // For part-holding properties: the old part is released, the new one adopted.
    static void OnPartChanged(forms::BindableObject& object, const forms::Value& oldValue, const forms::Value& newValue);
    void AppendPart(const forms::BindableProperty& property, std::vector<forms::Element*>& children) const;

    friend class Chart;
};

// The text colour of one kind of chart text.
class ChartTextStyle : public ChartElement {
public:
    KELO_ELEMENT_KIND(ChartTextStyle, ChartElement)

    KELO_BINDABLE_PROPERTY(core::Color, TextColor)
};

class ChartAxisLabelStyle : public ChartTextStyle {
public:
    KELO_ELEMENT_KIND(ChartAxisLabelStyle, ChartTextStyle)
};

class ChartLegendLabelStyle : public ChartTextStyle {
public:
    KELO_ELEMENT_KIND(ChartLegendLabelStyle, ChartTextStyle)
};

// An axis title; without Text it draws nothing.
class ChartAxisTitle : public ChartTextStyle {
public:
    KELO_ELEMENT_KIND(ChartAxisTitle, ChartTextStyle)

    KELO_BINDABLE_PROPERTY(std::string, Text)
};

class ChartAxis : public ChartElement {
public:
    KELO_ELEMENT_KIND(ChartAxis, ChartElement)

    KELO_BINDABLE_PROPERTY(std::shared_ptr<ChartAxisTitle>, Title)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ChartAxisLabelStyle>, LabelStyle)
    // Degrees, counter-clockwise negative as on screen: -45 slants the labels up to the right.
    KELO_BINDABLE_PROPERTY(double, LabelRotationAngle)

protected:
    void CollectLogicalChildren(std::vector<forms::Element*>& children) const override;
};

// The axis of the points' captions, one slot per point.
class CategoryAxis : public ChartAxis {
public:
    KELO_ELEMENT_KIND(CategoryAxis, ChartAxis)
};

// The axis of the values: ticks of 1, 2 or 5 times a power of ten, 0 among them.
class NumericalAxis : public ChartAxis {
public:
    KELO_ELEMENT_KIND(NumericalAxis, ChartAxis)
};

// What a data label of a point shows.
enum class LabelContent { YValue = 0, Percentage = 1 };

// The marks drawn on the points: a marker shape and a data label.
struct ChartDataMarker {
    bool ShowMarker = false;
    bool ShowLabel = true;
    double MarkerWidth = 6;
    double MarkerHeight = 6;
    core::Color MarkerColor{-1, -1, -1, -1};
    core::Color MarkerBorderColor{-1, -1, -1, -1};
    double MarkerBorderWidth = 0;
    charts::LabelContent LabelContent = LabelContent::YValue;

    bool operator==(const ChartDataMarker&) const = default;
};

enum class ChartColorPalette { Natural = 0, Custom = 1 };

// The colours of a series' points; with the custom palette, CustomBrushes
// (a list of colours) gives point i the colour i, round again past its end.
class ChartColorModel : public ChartElement {
public:
    KELO_ELEMENT_KIND(ChartColorModel, ChartElement)

    KELO_BINDABLE_PROPERTY(ChartColorPalette, Palette)
    KELO_BINDABLE_PROPERTY(forms::Value, CustomBrushes)

    // The colours of the custom brushes; empty for the natural palette.
    std::vector<core::Color> Colors() const;

private:
    static void OnBrushesChanged(forms::BindableObject& object, const forms::Value& oldValue, const forms::Value& newValue);

    forms::Subscription brushesWatch_;
};

// One point of a series, read from an item of its source: the caption
// (x path) and the value (y path), exact until drawn.
struct ChartPoint {
    std::string Caption;
    core::Decimal Value;
};

class ChartSeries : public ChartElement {
public:
    KELO_ELEMENT_KIND(ChartSeries, ChartElement)

    KELO_BINDABLE_PROPERTY(forms::Value, ItemsSource)
    KELO_BINDABLE_PROPERTY(std::string, XBindingPath)
    KELO_BINDABLE_PROPERTY(std::string, YBindingPath)
    // The series' name in the legend.
    KELO_BINDABLE_PROPERTY(std::string, Label)
    KELO_BINDABLE_PROPERTY(core::Color, Color)
    // Kept for the markup's sake; the web drawing shows values on focus and has no animation.
    KELO_BINDABLE_PROPERTY(bool, EnableTooltip)
    KELO_BINDABLE_PROPERTY(bool, EnableAnimation)
    KELO_BINDABLE_PROPERTY(bool, EnableDataPointSelection)
    KELO_BINDABLE_PROPERTY(bool, IsVisibleOnLegend)
    KELO_BINDABLE_PROPERTY(charts::ChartDataMarker, DataMarker)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ChartColorModel>, ColorModel)
    // The point the person selected; -1 for none.
    KELO_BINDABLE_PROPERTY(int, SelectedDataPointIndex)

    // The points of the source's items, in order. An item without the x
    // member has an empty caption; one whose y member is missing or no
    // number counts 0.
    std::vector<ChartPoint> Points() const;

    // The colour of point i: the colour model's custom brush when it has
    // any, else the series' colour; Default when neither is set.
    core::Color PointColor(std::size_t index) const;

protected:
    void CollectLogicalChildren(std::vector<forms::Element*>& children) const override;

private:
    static void OnItemsSourceChanged(forms::BindableObject& object, const forms::Value& oldValue,
                                     const forms::Value& newValue);
    // Nothing selected any more; the chart above reports it.
    void ClearSelection();

    forms::Subscription itemsWatch_;
};

// Columns from the value 0 to each point's value, one per category slot.
class ColumnSeries : public ChartSeries {
public:
    KELO_ELEMENT_KIND(ColumnSeries, ChartSeries)
};

// A smooth line through the points that never overshoots between them.
class SplineSeries : public ChartSeries {
public:
    KELO_ELEMENT_KIND(SplineSeries, ChartSeries)
};

// A ring of segments, one per positive point, clockwise from the top.
class DoughnutSeries : public ChartSeries {
public:
    KELO_ELEMENT_KIND(DoughnutSeries, ChartSeries)

    // The inner radius as a part of the outer one (0: a full pie).
    KELO_BINDABLE_PROPERTY(double, DoughnutCoefficient)
    // Degrees clockwise from the top where the first segment starts.
    KELO_BINDABLE_PROPERTY(double, StartAngle)
};

class ChartLegend : public ChartElement {
public:
    KELO_ELEMENT_KIND(ChartLegend, ChartElement)

    KELO_BINDABLE_PROPERTY(std::shared_ptr<ChartLegendLabelStyle>, LabelStyle)
    KELO_BINDABLE_PROPERTY(bool, IsVisible)

protected:
    void CollectLogicalChildren(std::vector<forms::Element*>& children) const override;
};

// How a touch on the chart behaves: kept for the markup's sake, the web
// drawing zooms nothing.
class ChartBehavior : public ChartElement {
public:
    KELO_ELEMENT_KIND(ChartBehavior, ChartElement)

    KELO_BINDABLE_PROPERTY(int, Mode)
};

struct ChartSelectionChangedEventArgs {
    // -1 when nothing is selected any more.
    int SelectedDataPointIndex = -1;
    ChartSeries* SelectedSeries = nullptr;
};

// A chart: an optional pair of axes (cartesian series need them, a doughnut
// does not), its series and a legend.
class Chart : public forms::View {
public:
    KELO_ELEMENT_KIND(Chart, forms::View)

    Chart();
    ~Chart() override;

    KELO_BINDABLE_PROPERTY(std::shared_ptr<ChartAxis>, PrimaryAxis)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ChartAxis>, SecondaryAxis)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ChartLegend>, Legend)
    // The chart's summary for those who cannot see it; empty: made from the series.
    KELO_BINDABLE_PROPERTY(std::string, Description)

    forms::ElementCollection<ChartSeries>& Series() noexcept { return series_; }
    const forms::ElementCollection<ChartSeries>& Series() const noexcept { return series_; }
    forms::ElementCollection<ChartBehavior>& ChartBehaviors() noexcept { return behaviors_; }

    // Where the builder puts a chart's children.
    void Add(std::shared_ptr<ChartSeries> series) { series_.Add(std::move(series)); }
    void Add(std::shared_ptr<ChartBehavior> behavior) { behaviors_.Add(std::move(behavior)); }

    core::Event<Chart& /*sender*/, const ChartSelectionChangedEventArgs&> SelectionChanged;

    // The person tapped point `index` of the series: it becomes the selected
    // point, or, when it was selected already, nothing is selected any more
    // (-1). SelectionChanged reports either. ArgumentOutOfRangeException
    // past the series' points.
    void SelectDataPoint(ChartSeries& series, int index);

protected:
    void CollectLogicalChildren(std::vector<forms::Element*>& children) const override;

private:
    friend class ChartElement;
    void OnPartChanged();

    forms::ElementCollection<ChartSeries> series_;
    forms::ElementCollection<ChartBehavior> behaviors_;
};

} // namespace platform::charts
