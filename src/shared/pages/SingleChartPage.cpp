/*
 * Draws one kind of amount as a smooth line, with a window selector and a vehicle picker above it.
 * The constructor builds the chart first, then the page grid around it, and then has BindChartPage
 * create the view model for the title, series label and kind. From there data flows by binding:
 * selector and picker write their choice to the view model, and the points, total, colours and
 * visibility come back from it. The page itself acts only when it appears, by starting a refresh.
 */
#include "shared/pages/SingleChartPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/EventToCommandBehavior.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/StatisticsParts.h"
#include "shared/ui/AppPicker.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/ChartDetailViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::charts;
using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The line's markers.
constexpr ChartDataMarker Markers{.ShowMarker = true,
                                  .ShowLabel = false,
                                  .MarkerWidth = 5,
                                  .MarkerHeight = 5,
                                  .MarkerColor = platform::core::Color(0, 189 / 255.0, 174 / 255.0),
                                  .MarkerBorderColor = Colors::White,
                                  .MarkerBorderWidth = 2};

} // namespace

SingleChartPage::SingleChartPage(std::string title, std::string seriesLabel, int kind) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // Kept apart from the chart because BindChartPage needs the series itself. The local pointer
    // may end with the constructor, since the chart holds the series as its child.
    std::shared_ptr<SplineSeries> series;
    // The chart is made before the page grid, and its row 1 counts in the small grid inside the
    // chart card, below the title button, not in the page grid. Each point takes its place on the
    // category axis from Caption and its height from Amount, so the items of ChartPoints need both
    // names. Markers are drawn without labels, which leaves the tooltip to show a point's value.
    // The axis texts and the legend share ChartTextColor, so one value in the view model recolours
    // them all.
    detailChart_ = Make<Chart>(
        {{Grid::RowProperty, 1},
         {"PrimaryAxis", Make<CategoryAxis>({{"LabelRotationAngle", -45.0},
                                             {"Title", Make<ChartAxisTitle>({{"TextColor", Bind("ChartTextColor")}})},
                                             {"LabelStyle", Make<ChartAxisLabelStyle>({{"TextColor", Bind("ChartTextColor")}})}})},
         {"SecondaryAxis",
          Make<NumericalAxis>({{"LabelStyle", Make<ChartAxisLabelStyle>({{"TextColor", Bind("ChartTextColor")}})}})},
         {"Legend", Make<ChartLegend>({{"LabelStyle", Make<ChartLegendLabelStyle>({{"TextColor", Bind("ChartTextColor")}})}})}},
        Id("DetailChart"),
        Make<SplineSeries>({{"ItemsSource", Bind("ChartPoints")},
                            {"XBindingPath", "Caption"},
                            {"YBindingPath", "Amount"},
                            {"Label", Bind("SeriesLabel")},
                            {"Color", Bind("ChartSeriesColor")},
                            {"EnableTooltip", true},
                            {"EnableAnimation", true},
                            {"EnableDataPointSelection", true},
                            {"DataMarker", Markers}},
                           Ref(series)),
        Make<ChartBehavior>({{"Mode", 0}}));
    // The page grid has rows 0 to 3: selector, picker with total, chart card, and a last row that
    // sizes to its content. Rows 1 and 2 follow IsContentVisible together, while the selector does
    // not, so another window can still be chosen when the current one has nothing to show. The
    // selector's row is fixed at 96: two lines of segments at 30 each need 60, which leaves 36 for
    // spacing. The card has no padding and clips its content, so the chart is cut to the rounded
    // corners.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}}, Rows("Auto,Auto,*,Auto"),
        Make<StackLayout>({{Grid::RowProperty, 0}, {"Margin", "0,3,0,0"}},
                          // Two rows of three windows (kelo.css).
                          Make<Grid>({}, Rows("96"),
                                     Make<SegmentedControl>({{"Margin", "10,0,10,0"},
                                                             {"ItemsSource", Bind("Options")},
                                                             {"SelectedIndex", BindTwoWay("SelectedOptionIndex")},
                                                             {"SegmentHeight", 30.0},
                                                             {"FontSize", "Small"},
                                                             {"BackgroundColor", Colors::Transparent},
                                                             {"BorderColor", Colors::Transparent},
                                                             {"SelectionColor", ThemeResource(ThemeKeys::ThemeColor081)}},
                                                            Id("OptionSelector"), Ref(optionSelector_)))),
        Make<StackLayout>({{Grid::RowProperty, 1}, {"Spacing", 0.0}, {"Padding", "0"}, {"IsVisible", Bind("IsContentVisible")}},
                          Make<AppPicker>({{"Margin", "16,10,16,2"},
                                           {"VerticalOptions", LayoutOptions::Center()},
                                           {"ItemsSource", Bind("Vehicles")},
                                           {"SelectedItem", BindTwoWay("SelectedVehicle")},
                                           {"Style", ThemeResource(ThemeRoles::Picker)}},
                                          Id("VehiclePicker"), Ref(vehiclePicker_)),
                          Make<StackLayout>({{"Spacing", 0.0}},
                                            Make<Label>({{"Margin", "16,20,16,0"},
                                                         {"HorizontalOptions", LayoutOptions::Start()},
                                                         {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                                        Id("CaptionLabel"), Ref(captionLabel_)),
                                            Make<Label>({{"Margin", "16,0,16,10"},
                                                         {"HorizontalOptions", LayoutOptions::Start()},
                                                         {"Text", Bind("TotalText")},
                                                         {"FontAttributes", FontAttributes::Bold},
                                                         {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                                        Id("TotalLabel"), Ref(totalLabel_)))),
        Make<Frame>({{Grid::RowProperty, 2},
                     {"Margin", "16,5,16,40"},
                     {"Padding", "0"},
                     {"CornerRadius", 6.0},
                     {"HasShadow", false},
                     {"IsClippedToBounds", true},
                     {"Opacity", 0.9},
                     {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                     {"Style", ThemeResource(ThemeRoles::PanelFrame)},
                     {"IsVisible", Bind("IsContentVisible")}},
                    Id("ChartCard"),
                    Make<Grid>({{"RowSpacing", 0.0}}, Rows("Auto,*"),
                               Make<Button>({{Grid::RowProperty, 0},
                                             {"Margin", "20,20,20,0"},
                                             {"Padding", "0"},
                                             {"HorizontalOptions", LayoutOptions::Start()},
                                             {"VerticalOptions", LayoutOptions::Center()},
                                             {"Text", Bind("ChartTitle")},
                                             {"FontAttributes", FontAttributes::Bold},
                                             {"Style", ThemeResource(ThemeRoles::ChartTitleButton)}},
                                            Id("ChartTitleButton"), Ref(chartTitleButton_)),
                               detailChart_)),
        statisticspages::LoadingPanel(loadingPanel_, loadingIndicator_, loadingLabel_, ThemeRoles::BusyLabel, 2),
        statisticspages::ChartEmptyState(emptyStateLabel_, 1)));

    // Has to follow SetContent's tree: the braces dereference the caption label, series, loading
    // panel and selector, which are null until the builder has set them. The caption label was
    // given no text above, unlike the total, which is bound. Both strings are moved away and must
    // not be read below.
    viewModel_ = statisticspages::BindChartPage(*this, {*captionLabel_, *series, *loadingPanel_, *optionSelector_},
                                                std::move(title), std::move(seriesLabel), kind);
    // The picker's items are whole vehicles, so it must be told to show their Name; SelectedItem
    // still carries the vehicle object to the view model.
    vehiclePicker_->SetItemDisplayBinding(Binding{.Path = "Name"});
    vehiclePicker_->SetTitle(AppResources::ChooseVehicleText());
    // Turns a change of the picked index into VehicleChangedCommand, so the page needs no handler.
    // The two-way SelectedItem binding only stores the choice; this command is what tells the view
    // model to act on it.
    auto changed = std::make_shared<EventToCommandBehavior>(ElementEvent(&Picker::SelectedIndexChanged));
    changed->SetBinding(EventToCommandBehavior::CommandProperty, "VehicleChangedCommand");
    vehiclePicker_->Behaviors().Add(std::move(changed));
}

SingleChartPage::~SingleChartPage() = default;

// The constructor leaves viewModel_ set, so it can be used here unchecked. The refresh is started
// and not waited for, so the page is on screen while the amounts are still loading.
void SingleChartPage::OnAppearing() {
    ContentPage::OnAppearing();
    StartWork(viewModel_->RefreshAsync(), "loading the chart");
}

} // namespace kelo
