/*
 * Builds the statistics page in code and keeps it filled from a SummaryViewModel. The constructor
 * makes the element tree with bindings that are only paths, then sets the view model as the
 * binding context and adds the fixed texts and the event handlers. From then on data arrives by
 * binding: an appearing starts a load, and properties of the view model decide which parts show.
 * Input runs the other way, through the ring's selection handler, the vehicle command and the
 * pages pushed on the navigation.
 */
#include "shared/pages/ChartOverviewPage.h"

#include "platform/async/FireAndForget.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/Builder.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ChartDataFacade.h"
#include "shared/pages/ChartDetailPage.h"
#include "shared/pages/ExpenseGroupListPage.h"
#include "shared/pages/StatisticsParts.h"
#include "shared/services/ISystemSoundService.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/ValueConverters.h"
#include "shared/ui/rows/ValueCell.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/SummaryViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::charts;
using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The sound of a chosen segment.
constexpr int SegmentSound = 1104;
// Between a segment's kind and its amount under the ring.
constexpr std::string_view SelectionSeparator = ": ";
// The toolbar item that opens the expense groups; a symbol, the same in every language.
constexpr std::string_view GroupsToolbarText = "\u22EF";
// The font size of the text under the ring once anything was selected.
constexpr double SelectionFontSize = 14;
// The ring's own colour, under the palette of the kinds.
constexpr std::string_view RingColor = "#A78D84";

// Shows the empty state only while it has a text, so that it never lies over the content for nothing.
Binding ShownWhileText(std::string path) {
    // A missing text and an empty one both give false, so null and "" hide the element while "abc"
    // shows it. The element can watch the very property it displays, and no separate flag has to
    // be kept in step with the text.
    return Binding{.Path = std::move(path),
                   .Converter = DelegateValueConverterFactory::Create<std::optional<std::string>, bool>(
                       [](std::optional<std::string> text) { return text && !text->empty(); })};
}

// The kind cards step aside while the vehicle has no expense at all.
Binding HiddenWhileText(std::string path) {
    // The exact opposite of ShownWhileText: null and "" give true. Bound to the same path, the two
    // conditions never hold together and never both fail, which is how the no-expenses label and
    // the kind cards take turns. A change to one condition has to be made in the other as well.
    return Binding{.Path = std::move(path),
                   .Converter = DelegateValueConverterFactory::Create<std::optional<std::string>, bool>(
                       [](std::optional<std::string> text) { return !text || text->empty(); })};
}

} // namespace

// The member pointers are null until the Make call that holds their Ref has run, so every SetText
// and every event connection has to come after the tree is built. The callbacks capture the page
// as a plain pointer and don't keep it alive.
ChartOverviewPage::ChartOverviewPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // This stack is made ahead of the page's grid because the kind cards are added to it in a
    // loop; further down it becomes row 3 of the inner grid. It is bound to IsContentVisible like
    // the stack with the total in row 2, so both appear and go together.
    auto cards = Make<StackLayout>({{Grid::RowProperty, 3},
                                    {"Margin", "0,0,0,30"},
                                    {"IsVisible", Bind("IsContentVisible")},
                                    {"Spacing", 0.0}},
                                   Id("ContentStack"));
    cards->Children().Add(Make<Label>({{"FontSize", "Medium"},
                                       {"Margin", "16,5,16,0"},
                                       {"HorizontalOptions", LayoutOptions::Start()},
                                       {"Style", ThemeResource(ThemeRoles::SectionTitle)}},
                                      Id("SectionTitleLabel"), Ref(sectionTitleLabel_)));
    // The legend's labels and the text under the ring are bound to the same ChartTextColor, so
    // they change colour together.
    auto legend = Make<ChartLegend>({{"LabelStyle", Make<ChartLegendLabelStyle>({{"TextColor", Bind("ChartTextColor")}})}});
    // HasKindTotals hides this card alone. The section title above it stays, and the kind cards
    // below follow NoExpensesText instead.
    cards->Children().Add(Make<Frame>(
        {{"HasShadow", false},
         {"Margin", "16,5,16,5"},
         {"IsClippedToBounds", true},
         {"IsVisible", Bind("HasKindTotals")},
         {"CornerRadius", 6.0},
         {"Padding", "0"},
         {"Opacity", 0.9},
         {"Style", ThemeResource(ThemeRoles::PanelFrame)},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Id("SummaryCard"),
        Make<StackLayout>(
            {{"Spacing", 0.0}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}, {"VerticalOptions", LayoutOptions::Start()}},
            Make<Chart>({{"HeightRequest", 300.0},
                         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                         {"VerticalOptions", LayoutOptions::FillAndExpand()},
                         {"Legend", legend}},
                        Id("SummaryChart"), Ref(summaryChart_),
                        Make<DoughnutSeries>(
                            {{"ItemsSource", Bind("KindTotals")},
                             {"XBindingPath", "Caption"},
                             {"YBindingPath", "Amount"},
                             {"DoughnutCoefficient", 0.7},
                             {"EnableTooltip", true},
                             {"EnableAnimation", true},
                             {"EnableDataPointSelection", true},
                             {"Color", std::string(RingColor)},
                             {"DataMarker", ChartDataMarker{.ShowLabel = true, .LabelContent = LabelContent::Percentage}},
                             {"ColorModel", Make<ChartColorModel>({{"Palette", ChartColorPalette::Custom},
                                                                   {"CustomBrushes", Bind("KindColors")}})}},
                            Ref(summarySeries_)),
                        Make<ChartBehavior>({{"Mode", 0}})),
            Make<Label>({{"FontSize", "Small"},
                         {"VerticalOptions", LayoutOptions::Center()},
                         {"Margin", "10,0,10,10"},
                         {"TextColor", Bind("ChartTextColor")},
                         {"HorizontalTextAlignment", TextAlignment::Center}},
                        Id("SelectionInfoLabel"), Ref(selectionInfoLabel_)))));
    cards->Children().Add(Make<Label>({{"Text", Bind("NoExpensesText")},
                                       {"IsVisible", ShownWhileText("NoExpensesText")},
                                       {"Margin", "16,10,16,10"},
                                       {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                      Id("NoExpensesLabel")));
    // The header gives the three card arrays nine slots each, so CardKinds may hold nine kinds at
    // most; a tenth would be written past their end. Index i ties a kind to its button, chart and
    // label, here and in the loop that sets the texts.
    for (std::size_t i = 0; i < statistics::CardKinds.size(); ++i) {
        const int kind = statistics::CardKinds[i];
        // Cards are numbered from 1, so index 0 becomes card 1. The callback copies kind because
        // it runs at a later tap, when the loop's variable no longer exists.
        auto card = statisticspages::MakeKindCard(static_cast<int>(i) + 1, kind, [this, kind] { OpenKind(kind); });
        card.Frame->SetBinding(VisualElement::IsVisibleProperty, HiddenWhileText("NoExpensesText"));
        kindCardTitleButtons_[i] = card.TitleButton;
        kindCardCharts_[i] = card.Chart;
        kindCardInfoLabels_[i] = card.InfoLabel;
        cards->Children().Add(card.Frame);
    }

    // The outer grid has a single row, so the content, the loading panel and the empty state lie
    // on top of one another, and their visibility decides what is seen. The header list gets a row
    // of 70 for items that are 70 high: one item fills it exactly, while two would need 140 and no
    // longer fit.
    SetContent(Make<ScrollView>(
        {}, Make<StackLayout>(
                {{"Spacing", 0.0}},
                Make<Image>({{"Source", Bind("VehicleImagePath")},
                             {"Aspect", Aspect::AspectFill},
                             // Without a picture there is nothing to see or to tap.
                             {"IsVisible", ShownWhileText("VehicleImagePath")}},
                            Id("HeaderImage"),
                            Ref(headerImage_),
                            Make<TapGestureRecognizer>({{"Command", Bind("OpenCommand")}})),
                Make<Grid>(
                    {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}}, Rows("*"),
                    Make<Grid>({{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                               Rows("70,Auto,Auto,Auto"),
                               Make<ListView>({{Grid::RowProperty, 0},
                                               {"RowHeight", 70},
                                               {"BackgroundColor", Colors::Transparent},
                                               {"SelectionMode", ListViewSelectionMode::None},
                                               {"ItemsSource", Bind("HeaderItems")},
                                               {"ItemTemplate", Template([] { return std::make_shared<ValueCell>(); })}},
                                              Id("HeaderList"), Ref(headerList_)),
                               Make<StackLayout>({{Grid::RowProperty, 2},
                                                  {"Spacing", 0.0},
                                                  {"Margin", "16,7,0,10"},
                                                  {"IsVisible", Bind("IsContentVisible")}},
                                                 Make<Label>({{"FontSize", "Small"},
                                                              {"HorizontalOptions", LayoutOptions::Start()},
                                                              {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                                             Id("CaptionLabel"), Ref(captionLabel_)),
                                                 Make<Label>({{"Text", Bind("Summary.TotalText")},
                                                              {"FontSize", "Medium"},
                                                              {"FontAttributes", FontAttributes::Bold},
                                                              {"HorizontalOptions", LayoutOptions::Start()},
                                                              {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                                             Id("CaptionValueLabel"), Ref(captionValueLabel_))),
                               cards),
                    statisticspages::LoadingPanel(loadingPanel_, loadingIndicator_, loadingLabel_, ThemeRoles::OverviewLoadingLabel, 0),
                    Make<StackLayout>({{"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                       {"VerticalOptions", LayoutOptions::Start()},
                                       {"Padding", "16,0,16,0"},
                                       {"IsVisible", ShownWhileText("Title")}},
                                      Id("EmptyState"),
                                      Make<Label>({{"Text", Bind("Title")},
                                                   {"HorizontalOptions", LayoutOptions::Center()},
                                                   {"VerticalOptions", LayoutOptions::Start()},
                                                   {"HorizontalTextAlignment", TextAlignment::Center},
                                                   {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                                  Id("EmptyStateLabel"), Ref(emptyStateLabel_)))))));

    SetFlowDirection(Device::FlowDirection());
    viewModel_ = std::make_shared<SummaryViewModel>(std::make_shared<ChartDataFacade>(), Navigation(),
                                                    statisticspages::StatisticsPageMakersForPages());
    SetBindingContext(viewModel_);
    SetTitle(AppResources::StatisticsTabText());
    // The load starts only in OnAppearing. Marking the view model busy here makes the page count
    // as loading, not as empty, between its construction and its first appearing.
    viewModel_->SetIsBusy(true);
    // Walks CardKinds in the same order as the loop that made the cards, so slot i still belongs
    // to kind i. Series()[0] relies on MakeKindCard giving every chart at least one series.
    for (std::size_t i = 0; i < statistics::CardKinds.size(); ++i) {
        const int kind = statistics::CardKinds[i];
        kindCardTitleButtons_[i]->SetText(statisticspages::CardTitle(kind));
        kindCardCharts_[i]->Series()[0]->SetLabel(statisticspages::SeriesText(kind));
    }
    sectionTitleLabel_->SetText(AppResources::StatisticsSectionText());
    captionLabel_->SetText(AppResources::StatisticsCaptionText());
    // The same hint comes back when a selection is cleared. Until the first selection event the
    // label keeps its "Small" size; after that it stays at SelectionFontSize, 14.
    selectionInfoLabel_->SetText(AppResources::StatisticsHintText());
    headerImage_->SetDescription(AppResources::StatisticsPictureText());
    summaryChart_->SetDescription(AppResources::StatisticsSectionText());
    ToolbarItems().Add(std::make_shared<ToolbarItem>(std::string(GroupsToolbarText), "", [this] {
        StartWork(Navigation().PushAsync(std::make_shared<ExpenseGroupListPage>()),
                  "opening the expense groups");
    }));

    // The lambda only unpacks the event. The work is in the public ChartSelectionHandler, which
    // can therefore also be called without a chart event.
    summaryChart_->SelectionChanged.Add([this](Chart&, const ChartSelectionChangedEventArgs& args) {
        ChartSelectionHandler(args.SelectedDataPointIndex, args.SelectedSeries);
    });
    // The list's selection mode is None, so the row answers to the tap event and not to a
    // selection. CanExecute is asked with the same argument as Execute, and a tap that the command
    // refuses does nothing.
    headerList_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs&) {
        if (const auto& command = viewModel_->VehicleCommand(); command->CanExecute(Value())) command->Execute(Value());
    });
}

ChartOverviewPage::~ChartOverviewPage() = default;

// With three totals, index -1 brings the hint back, 2 shows the third total, and 3 leaves the text
// as it was. A null series also leaves the text, though the font size is already set by then. The
// sound is reached only after a new text was written.
void ChartOverviewPage::ChartSelectionHandler(int index, const ChartSeries* series) {
    if (index < 0) {
        selectionInfoLabel_->SetText(AppResources::StatisticsHintText());
        selectionInfoLabel_->SetFontSize(SelectionFontSize);
        return;
    }
    selectionInfoLabel_->SetFontSize(SelectionFontSize);
    if (!series || !viewModel_) return;
    // The ring's series is bound to this same KindTotals collection, which is why a point's index
    // can be used here directly.
    auto& totals = viewModel_->KindTotals();
    // Negative indexes have returned above, so the cast keeps the value. An index at or past the
    // count, for instance one from before the totals shrank, is dropped here instead of being read
    // past the end.
    if (static_cast<std::size_t>(index) >= totals.Count()) return;
    const auto& point = totals[static_cast<std::size_t>(index)];
    // A missing caption counts as empty, so the text then starts with the separator. A caption
    // "Fuel" gives "Fuel: " followed by the formatted amount.
    selectionInfoLabel_->SetText(point->Caption.value_or("") + std::string(SelectionSeparator) +
                                 ExpenseTexts::AmountText(point->Amount));
    // The sound is optional: with no sound service registered the selection stays silent and the
    // text still stands. Playing is not awaited, so the handler returns without waiting for the
    // sound to end.
    if (const auto sounds = platform::core::DependencyService::TryGet<ISystemSoundService>())
        platform::async::FireAndForget(sounds->PlaySoundAsync(SegmentSound), "playing the segment sound");
}

// This override returns void and cannot await, so the load is started as work of its own, with a
// description of what it was doing.
void ChartOverviewPage::OnAppearing() {
    ContentPage::OnAppearing();
    StartWork(AppearAsync(), "loading the statistics");
}

// The vehicle row is built only once the load has finished, so that it is made from the loaded
// state. If the load throws, BuildVehicleRow is not reached and the exception leaves through the
// task.
platform::async::Task<> ChartOverviewPage::AppearAsync() {
    auto loading = viewModel_->InitializeAsync();
    co_await loading;
    viewModel_->BuildVehicleRow();
}

// The title and the series label come from the same two functions that labelled the card, so the
// card and its detail page cannot differ in wording. A new page is made for each call.
void ChartOverviewPage::OpenKind(int kind) {
    auto page = std::make_shared<ChartDetailPage>(statisticspages::CardTitle(kind), statisticspages::SeriesText(kind), kind);
    StartWork(Navigation().PushAsync(std::move(page)), "opening a chart");
}

} // namespace kelo
