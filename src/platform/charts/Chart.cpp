#include "platform/charts/Chart.h"

#include "platform/core/Errors.h"
#include "platform/forms/Colors.h"
#include "platform/forms/TypeConversion.h"

namespace platform::charts {

using forms::BindableObject;
using forms::Value;
using P = forms::BindableProperty;

const P ChartTextStyle::TextColorProperty =
    P::Create<core::Color, ChartTextStyle>("TextColor", forms::Colors::Default);
const P ChartAxisTitle::TextProperty = P::Create<std::string, ChartAxisTitle>("Text", std::string());

const P ChartAxis::TitleProperty = P::Create<std::shared_ptr<ChartAxisTitle>, ChartAxis>(
    "Title", nullptr, {.Changed = &ChartElement::OnPartChanged});
const P ChartAxis::LabelStyleProperty = P::Create<std::shared_ptr<ChartAxisLabelStyle>, ChartAxis>(
    "LabelStyle", nullptr, {.Changed = &ChartElement::OnPartChanged});
const P ChartAxis::LabelRotationAngleProperty = P::Create<double, ChartAxis>("LabelRotationAngle", 0.0);

const P ChartColorModel::PaletteProperty =
    P::Create<ChartColorPalette, ChartColorModel>("Palette", ChartColorPalette::Natural);
const P ChartColorModel::CustomBrushesProperty =
    P::Create<Value, ChartColorModel>("CustomBrushes", Value(), {.Changed = &ChartColorModel::OnBrushesChanged});

const P ChartSeries::ItemsSourceProperty =
    P::Create<Value, ChartSeries>("ItemsSource", Value(), {.Changed = &ChartSeries::OnItemsSourceChanged});
const P ChartSeries::XBindingPathProperty = P::Create<std::string, ChartSeries>("XBindingPath", std::string());
const P ChartSeries::YBindingPathProperty = P::Create<std::string, ChartSeries>("YBindingPath", std::string());
const P ChartSeries::LabelProperty = P::Create<std::string, ChartSeries>("Label", std::string());
const P ChartSeries::ColorProperty = P::Create<core::Color, ChartSeries>("Color", forms::Colors::Default);
const P ChartSeries::EnableTooltipProperty = P::Create<bool, ChartSeries>("EnableTooltip", false);
const P ChartSeries::EnableAnimationProperty = P::Create<bool, ChartSeries>("EnableAnimation", false);
const P ChartSeries::EnableDataPointSelectionProperty =
    P::Create<bool, ChartSeries>("EnableDataPointSelection", false);
const P ChartSeries::IsVisibleOnLegendProperty = P::Create<bool, ChartSeries>("IsVisibleOnLegend", true);
const P ChartSeries::DataMarkerProperty =
    P::Create<ChartDataMarker, ChartSeries>("DataMarker", ChartDataMarker{.ShowLabel = false});
const P ChartSeries::ColorModelProperty = P::Create<std::shared_ptr<ChartColorModel>, ChartSeries>(
    "ColorModel", nullptr, {.Changed = &ChartElement::OnPartChanged});
const P ChartSeries::SelectedDataPointIndexProperty = P::Create<int, ChartSeries>("SelectedDataPointIndex", -1);

const P DoughnutSeries::DoughnutCoefficientProperty = P::Create<double, DoughnutSeries>("DoughnutCoefficient", 0.8);
const P DoughnutSeries::StartAngleProperty = P::Create<double, DoughnutSeries>("StartAngle", 0.0);

const P ChartLegend::LabelStyleProperty = P::Create<std::shared_ptr<ChartLegendLabelStyle>, ChartLegend>(
    "LabelStyle", nullptr, {.Changed = &ChartElement::OnPartChanged});
const P ChartLegend::IsVisibleProperty = P::Create<bool, ChartLegend>("IsVisible", true);

const P ChartBehavior::ModeProperty = P::Create<int, ChartBehavior>("Mode", 0);

const P Chart::PrimaryAxisProperty = P::Create<std::shared_ptr<ChartAxis>, Chart>(
    "PrimaryAxis", nullptr, {.Changed = &ChartElement::OnPartChanged});
const P Chart::SecondaryAxisProperty = P::Create<std::shared_ptr<ChartAxis>, Chart>(
    "SecondaryAxis", nullptr, {.Changed = &ChartElement::OnPartChanged});
const P Chart::LegendProperty = P::Create<std::shared_ptr<ChartLegend>, Chart>(
    "Legend", nullptr, {.Changed = &ChartElement::OnPartChanged});
const P Chart::DescriptionProperty = P::Create<std::string, Chart>("Description", std::string());

// ---- parts

void ChartElement::OnPropertyChanged(std::string_view propertyName) {
    forms::Element::OnPropertyChanged(propertyName);
    NotifyChart();
}

void ChartElement::NotifyChart() {
    for (forms::Element* above = RealParent(); above; above = above->RealParent()) {
        if (auto* chart = forms::KindCast<Chart>(above)) {
            chart->OnPartChanged();
            return;
        }
    }
}

void ChartElement::OnPartChanged(BindableObject& object, const Value& oldValue, const Value& newValue) {
    auto& owner = static_cast<forms::Element&>(object);
    if (const auto old = oldValue.AsPointer<forms::Element>(); old && old->RealParent() == &owner) old->SetParent(nullptr);
    if (const auto part = newValue.AsPointer<forms::Element>()) part->SetParent(&owner);
}

void ChartElement::AppendPart(const forms::BindableProperty& property, std::vector<forms::Element*>& children) const {
    if (const auto part = GetValue(property).AsPointer<forms::Element>()) children.push_back(part.get());
}

void ChartAxis::CollectLogicalChildren(std::vector<forms::Element*>& children) const {
    ChartElement::CollectLogicalChildren(children);
    AppendPart(TitleProperty, children);
    AppendPart(LabelStyleProperty, children);
}

void ChartLegend::CollectLogicalChildren(std::vector<forms::Element*>& children) const {
    ChartElement::CollectLogicalChildren(children);
    AppendPart(LabelStyleProperty, children);
}

std::vector<core::Color> ChartColorModel::Colors() const {
    std::vector<core::Color> colors;
    if (Palette() != ChartColorPalette::Custom) return colors;
    for (const Value& item : CustomBrushes().Items())
        if (const auto color = forms::ConvertValue<core::Color>(item)) colors.push_back(*color);
    return colors;
}

void ChartColorModel::OnBrushesChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& model = static_cast<ChartColorModel&>(object);
    model.brushesWatch_ = newValue.SubscribeCollectionChanged([&model](const forms::CollectionChange&) { model.NotifyChart(); });
}

// ---- series

void ChartSeries::OnItemsSourceChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& series = static_cast<ChartSeries&>(object);
    // Another source (or none, as the chart is taken down): its points are
    // new, and no one is told, since the page may be going away.
    if (series.SelectedDataPointIndex() >= 0) series.SetValueFromPlatform(SelectedDataPointIndexProperty, -1);
    series.itemsWatch_ = newValue.SubscribeCollectionChanged([&series](const forms::CollectionChange&) {
        series.ClearSelection();
        series.OnPropertyChanging("Points");
        series.OnPropertyChanged("Points");
    });
}

void ChartSeries::ClearSelection() {
    // A selected index names a point of the old items: after a refill it
    // would mark (and, tapped, clear) a point that is not the one chosen.
    if (SelectedDataPointIndex() < 0) return;
    SetValueFromPlatform(SelectedDataPointIndexProperty, -1);
    for (forms::Element* above = RealParent(); above; above = above->RealParent()) {
        if (auto* chart = forms::KindCast<Chart>(above)) {
            chart->SelectionChanged.Invoke(*chart, ChartSelectionChangedEventArgs{-1, this});
            return;
        }
    }
}

std::vector<ChartPoint> ChartSeries::Points() const {
    std::vector<ChartPoint> points;
    const std::string xPath = XBindingPath();
    const std::string yPath = YBindingPath();
    for (const Value& item : ItemsSource().Items()) {
        ChartPoint point;
        Value member;
        if (!xPath.empty() && item.TryGetMember(xPath, member)) point.Caption = member.ToText().value_or(std::string());
        if (!yPath.empty() && item.TryGetMember(yPath, member)) {
            if (const auto* exact = member.TryGet<core::Decimal>()) point.Value = *exact;
            else if (const auto number = member.ToNumber())
                point.Value = number->IsInteger ? core::Decimal(number->Integer) : core::Decimal::FromDouble(number->Floating);
        }
        points.push_back(std::move(point));
    }
    return points;
}

core::Color ChartSeries::PointColor(std::size_t index) const {
    if (const auto model = ColorModel()) {
        const auto colors = model->Colors();
        if (!colors.empty()) return colors[index % colors.size()];
    }
    return Color();
}

void ChartSeries::CollectLogicalChildren(std::vector<forms::Element*>& children) const {
    ChartElement::CollectLogicalChildren(children);
    AppendPart(ColorModelProperty, children);
}

// ---- chart

Chart::Chart() : series_(*this), behaviors_(*this) {
    // Series and behaviours that come and go change the drawing as well.
    ChildAdded.Add([this](forms::Element&, forms::Element&) { OnPartChanged(); });
    ChildRemoved.Add([this](forms::Element&, forms::Element&) { OnPartChanged(); });
}

Chart::~Chart() = default;

void Chart::SelectDataPoint(ChartSeries& series, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= series.ItemsSource().Items().size())
        throw core::ArgumentOutOfRangeException("index");
    const int selected = series.SelectedDataPointIndex() == index ? -1 : index;
    series.SetValueFromPlatform(ChartSeries::SelectedDataPointIndexProperty, selected);
    SelectionChanged.Invoke(*this, ChartSelectionChangedEventArgs{selected, &series});
}

void Chart::OnPartChanged() {
    OnPropertyChanging("Parts");
    OnPropertyChanged("Parts");
}

void Chart::CollectLogicalChildren(std::vector<forms::Element*>& children) const {
    forms::View::CollectLogicalChildren(children);
    for (const auto* property : {&PrimaryAxisProperty, &SecondaryAxisProperty, &LegendProperty})
        if (const auto part = GetValue(*property).AsPointer<forms::Element>()) children.push_back(part.get());
    series_.AppendTo(children);
    behaviors_.AppendTo(children);
}

} // namespace platform::charts
