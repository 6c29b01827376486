/*
 * Supplies the building blocks that statistics pages share: texts by kind, a column chart, the
 * kind card, the busy and empty panels, and the set-up of a detail page. The builders return
 * control trees whose bindings are only path names, so they show data once a binding context with
 * those properties is set. Inner controls a caller needs later come back through reference
 * parameters or the card struct. BindChartPage works the other way round: it takes a finished
 * tree, creates the view model, sets it as the context and then adjusts what the builders bound.
 */
#include "shared/pages/StatisticsParts.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ChartDataFacade.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/PageOver.h"
#include "shared/pages/XamlPageF.h"
#include "shared/pages/VehicleSelectionPage.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/ChartDetailViewModel.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo::statisticspages {

using namespace platform::charts;
using namespace platform::forms;
using namespace platform::forms::build;

// Kinds without a chart title of their own fall through to the general kind name: kind 1 gives
// ChartTitleText01, while kind 7 reaches the default and gives ExpenseTexts::KindName(7). A new
// kind therefore gets a title without a change here.
std::string CardTitle(int kind) {
    switch (kind) {
    case 0: return AppResources::ChartTitleText00();
    case 1: return AppResources::ChartTitleText01();
    case 2: return AppResources::ChartTitleText02();
    case 3: return AppResources::ChartTitleText03();
    case 9: return AppResources::ChartTitleText09();
    case 11: return AppResources::ChartTitleText11();
    case 12: return AppResources::ChartTitleText12();
    default: return ExpenseTexts::KindName(kind);
    }
}

// Unlike CardTitle, this has no fallback name: a kind that is not listed, such as 4, gives an
// empty string. Kinds 7 and 8 need their own cases here although their titles come from the
// default there.
std::string SeriesText(int kind) {
    switch (kind) {
    case 0: return AppResources::ChartSeriesText00();
    case 1: return AppResources::ChartSeriesText01();
    case 2: return AppResources::ChartSeriesText02();
    case 3: return AppResources::ChartSeriesText03();
    case 7: return AppResources::ChartSeriesText07();
    case 8: return AppResources::ChartSeriesText08();
    case 9: return AppResources::ChartSeriesText09();
    case 11: return AppResources::ChartSeriesText11();
    case 12: return AppResources::ChartSeriesText12();
    default: return std::string();
    }
}

// Bundles the page factories that BindChartPage hands to the view model, so that the view model
// can open these pages without naming their types.
StatisticsPageMakers StatisticsPageMakersForPages() {
    StatisticsPageMakers makers;
    makers.VehicleChooser = PageOver<VehicleSelectionPage>{};
    // The path is taken by value and moved into the image source. The picture page is wrapped in a
    // navigation page of its own before it is returned as the general page pointer.
    makers.PictureViewer = [](std::string path) -> StatisticsPageMakers::PagePtr {
        return std::make_shared<AppNavigationPage>(std::make_shared<XamlPageF>(ImageSource::FromFile(std::move(path))));
    };
    return makers;
}

namespace {

// Makes a new style object on each call, so the two axes and the legend never share one. The
// colour is a binding and not a fixed value, so it comes from the ChartTextColor of the binding
// context.
template <class Style>
std::shared_ptr<Style> TextStyle() {
    return Make<Style>({{"TextColor", Bind("ChartTextColor")}});
}

} // namespace

// Builds the chart in two steps: first the series and the behaviour in the tree, then the axes and
// the legend, which are finished as locals before the chart takes them over. The points at the
// path must offer Caption for the horizontal axis and Amount for the column height.
std::shared_ptr<Chart> ColumnChart(const std::string& pointsPath, double height, bool labelled,
                                   std::shared_ptr<ChartSeries>& series) {
    // Ref needs the concrete series type here; the caller receives the same object as the base
    // type through `series`.
    std::shared_ptr<ColumnSeries> column;
    auto chart = Make<Chart>(
        {{"HeightRequest", height}},
        Make<ColumnSeries>({{"ItemsSource", Bind(pointsPath)},
                            {"XBindingPath", "Caption"},
                            {"YBindingPath", "Amount"},
                            {"EnableTooltip", true},
                            {"EnableAnimation", true},
                            {"EnableDataPointSelection", true}},
                           Ref(column)),
        Make<ChartBehavior>({{"Mode", 0}}));
    auto category = Make<CategoryAxis>({{"LabelRotationAngle", -45.0}});
    auto numeric = std::make_shared<NumericalAxis>();
    auto legend = std::make_shared<ChartLegend>();
    // With `labelled` set the columns take their colour from the context's ChartSeriesColor too,
    // besides the text colours. The category axis is also the only one to get a title style; the
    // numeric axis has just its labels styled. A context used with a labelled chart has to supply
    // both colours.
    if (labelled) {
        category->SetTitle(TextStyle<ChartAxisTitle>());
        category->SetLabelStyle(TextStyle<ChartAxisLabelStyle>());
        numeric->SetLabelStyle(TextStyle<ChartAxisLabelStyle>());
        legend->SetLabelStyle(TextStyle<ChartLegendLabelStyle>());
        column->SetBinding(ChartSeries::ColorProperty, "ChartSeriesColor");
    }
    chart->SetPrimaryAxis(std::move(category));
    chart->SetSecondaryAxis(std::move(numeric));
    chart->SetLegend(std::move(legend));
    // This move empties the local pointer, so any further set-up of the series has to come before
    // it.
    series = std::move(column);
    return chart;
}

// Assembles one card. The position decides layout and automation ids, the kind decides which
// properties of the binding context are shown. For position 5 and kind 7, the ids end in 5, as in
// KindCardChart5, while the bindings read Kind7Points and Kind7RangeText.
KindCard MakeKindCard(int position, int kind, std::function<void()> open) {
    KindCard card;
    std::shared_ptr<ChartSeries> series;
    // The first card reads ChartPoints whatever its kind is; the others build the path from the
    // kind, so kind 3 reads Kind3Points. Position 8 is 220 high and the rest are 250. The series
    // returned here is not passed on, as the card has no field for it.
    card.Chart = ColumnChart(position == 1 ? "ChartPoints" : "Kind" + std::to_string(kind) + "Points",
                             position == 8 ? 220.0 : 250.0, true, series);
    card.Chart->SetAutomationId("KindCardChart" + std::to_string(position));
    if (position == 1) {
        card.Chart->SetHorizontalOptions(LayoutOptions::FillAndExpand());
        card.Chart->SetVerticalOptions(LayoutOptions::FillAndExpand());
    }
    auto title = Make<Button>({{"Margin", "20,5,20,0"},
                               {"FontSize", "Medium"},
                               {"FontAttributes", FontAttributes::Bold},
                               {"HorizontalOptions", LayoutOptions::Start()},
                               {"Style", ThemeResource(ThemeRoles::ChartTitleButton)}},
                              Id("KindCardTitleButton" + std::to_string(position)), Ref(card.TitleButton));
    // The two conditions add up: position 1 keeps the button's own padding, positions 2 and 3 lose
    // it, and from position 4 on the title is also centred vertically.
    if (position >= 2) title->SetPadding(Thickness(0));
    if (position >= 4) title->SetVerticalOptions(LayoutOptions::Center());
    // The title and the icon's tap recogniser each keep a copy of `open`, so whatever it captures
    // has to stay valid as long as the card can be tapped.
    title->Clicked.Add([open](Button&) { open(); });
    auto icon = Make<EllipsisImage>({{"HorizontalOptions", LayoutOptions::EndAndExpand()}, {"Margin", "16,0,16,0"}},
                                    Id("KindCardIcon" + std::to_string(position)),
                                    Make<TapGestureRecognizer>({}, [open](TapGestureRecognizer& tap) {
                                        tap.Tapped.Add([open](View&, const TappedEventArgs&) { open(); });
                                    }));
    // The frame holds the whole card, and the chart is shared between this tree and card.Chart.
    // Title and icon are moved in, so changes to them belong above. The range text follows the
    // kind even on the first card, whose points do not.
    card.Frame = Make<Frame>(
        {{"HasShadow", false},
         {"IsClippedToBounds", true},
         {"CornerRadius", 6.0},
         {"Margin", "16,5,16,5"},
         {"Padding", "0"},
         {"Opacity", 0.9},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
         {"Style", ThemeResource(ThemeRoles::PanelFrame)}},
        Id("KindCard" + std::to_string(position)),
        Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                           {"Spacing", 0.0},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::Start()}},
                          Make<StackLayout>({{"Orientation", StackOrientation::Horizontal}}, std::move(title), std::move(icon)),
                          card.Chart,
                          Make<Label>({{"FontSize", "Small"},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {"Margin", "10,0,10,10"},
                                       {"Text", Bind("Kind" + std::to_string(kind) + "RangeText")},
                                       {"TextColor", Bind("ChartTextColor")},
                                       {"HorizontalTextAlignment", TextAlignment::Center}},
                                      Id("KindCardInfoLabel" + std::to_string(position)), Ref(card.InfoLabel))));
    return card;
}

// The panel, the spinner and the label each bind IsVisible to IsBusy on their own. That looks
// redundant, but BindChartPage rebinds the panel alone to IsEmpty, and the children must still
// follow IsBusy then. The three reference parameters are filled while the tree is built, and `row`
// places the panel in the grid of the caller.
std::shared_ptr<StackLayout> LoadingPanel(std::shared_ptr<StackLayout>& panel, std::shared_ptr<ActivityIndicator>& indicator,
                                          std::shared_ptr<Label>& label, std::string_view labelLook, int row) {
    return Make<StackLayout>({{Grid::RowProperty, row},
                              {"IsVisible", Bind("IsBusy")},
                              {"Orientation", StackOrientation::Horizontal},
                              {"Padding", "0,5,0,0"},
                              {"HorizontalOptions", LayoutOptions::Center()},
                              {"VerticalOptions", LayoutOptions::Start()}},
                             Id("LoadingPanel"), Ref(panel),
                             Make<ActivityIndicator>({{"Style", ThemeResource(ThemeRoles::ActivityIndicator)},
                                                      {"IsVisible", Bind("IsBusy")},
                                                      {"IsRunning", Bind("IsBusy")}},
                                                     Id("LoadingIndicator"), Ref(indicator)),
                             Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                          {"VerticalOptions", LayoutOptions::Center()},
                                          {"IsVisible", Bind("IsBusy")},
                                          {"Style", ThemeResource(labelLook)},
                                          {"Text", AppResources::LoadingText()}},
                                         Id("LoadingLabel"), Ref(label)));
}

// The label gets no text here; the caller sets or binds it through `label`. Visibility sits on the
// surrounding layout, so the label needs no binding of its own for it.
std::shared_ptr<StackLayout> ChartEmptyState(std::shared_ptr<Label>& label, int row) {
    return Make<StackLayout>({{Grid::RowProperty, row},
                              {"IsVisible", Bind("IsEmpty")},
                              {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                              {"VerticalOptions", LayoutOptions::Center()},
                              {"Padding", "16,0,16,0"}},
                             Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                          {"VerticalOptions", LayoutOptions::Center()},
                                          {"HorizontalTextAlignment", TextAlignment::Center},
                                          {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                         Id("EmptyStateLabel"), Ref(label)));
}

// Call this after the page's tree is built, since every member of `parts` is a reference to an
// existing control. The references are used only during the call; the selection handler keeps none
// of them.
std::shared_ptr<ChartDetailViewModel> BindChartPage(ContentPage& page, const ChartPageParts& parts, std::string title,
                                                    std::string seriesLabel, int kind) {
    page.SetFlowDirection(Device::FlowDirection());
    parts.Caption.SetText(AppResources::ChartDetailCaptionText());
    auto viewModel = std::make_shared<ChartDetailViewModel>(
        std::make_shared<VehicleFacade>(), std::make_shared<ChartDataFacade>(), std::make_shared<ExpenseFacade>(),
        std::make_shared<KindRecordFacade>(), std::move(title), kind, page.Navigation(), StatisticsPageMakersForPages());
    // The context goes in before the local changes below, which replace single bindings or values
    // that the builders put in the tree.
    page.SetBindingContext(viewModel);
    viewModel->SetIsEmpty(true);
    // A local text ends the binding: the legend names the series as the card did.
    parts.Series.SetLabel(std::move(seriesLabel));
    // The panel lies over the content while IsEmpty; only its spinner and text follow IsBusy.
    parts.LoadingPanel.SetBinding(VisualElement::IsVisibleProperty, "IsEmpty");
    // A tablet shows 6 segments at once, every other idiom 5.
    parts.OptionSelector.SetVisibleSegmentsCount(Device::Idiom() == TargetIdiom::Tablet ? 6 : 5);
    // The page owns the selector and the view model: the handler needs no more than a weak hold.
    parts.OptionSelector.SelectionChanged.Add(
        [weak = std::weak_ptr<ChartDetailViewModel>(viewModel)](SegmentedControl&, const SegmentSelectionChangedEventArgs&) {
            // If the view model is already gone, the lock gives null and the change of selection
            // does nothing. ChooseOptionAsync gets no argument, so the handler does not pass on
            // which segment was chosen.
            if (auto held = weak.lock()) StartWork(held->ChooseOptionAsync(), "charting the chosen window");
        });
    return viewModel;
}

} // namespace kelo::statisticspages
