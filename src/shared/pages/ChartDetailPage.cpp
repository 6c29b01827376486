#include "shared/pages/ChartDetailPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/StatisticsParts.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/ValueCell.h"
#include "shared/viewmodels/ChartDetailViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::charts;
using namespace platform::forms;
using namespace platform::forms::build;

ChartDetailPage::ChartDetailPage(std::string title, std::string seriesLabel, int kind) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    std::shared_ptr<ChartSeries> series;
    detailChart_ = statisticspages::ColumnChart("ChartPoints", 250, true, series);
    detailChart_->SetAutomationId("DetailChart");
    series->SetBinding(ChartSeries::LabelProperty, "SeriesLabel");
    SetContent(Make<ScrollView>(
        {}, Make<Grid>(
                // The selector row holds its two rows of three windows (kelo.css).
                {{"RowSpacing", 0.0}}, Rows("Auto,96,Auto,Auto"),
                Make<ListView>({{Grid::RowProperty, 0},
                                {"RowHeight", 70},
                                {"BackgroundColor", Colors::Transparent},
                                {"SelectionMode", ListViewSelectionMode::None},
                                {"ItemsSource", Bind("HeaderItems")},
                                {"ItemTemplate", Template([] { return std::make_shared<ValueCell>(); })}},
                               Id("HeaderList"), Ref(headerList_)),
                Make<SegmentedControl>({{Grid::RowProperty, 1},
                                        {"Margin", "0"},
                                        {"HorizontalOptions", LayoutOptions::Center()},
                                        {"SegmentHeight", 30.0},
                                        {"FontSize", "Small"},
                                        {"ItemsSource", Bind("Options")},
                                        {"SelectedIndex", BindTwoWay("SelectedOptionIndex")},
                                        {"BackgroundColor", Colors::Transparent},
                                        // 083 is the selector's colour, 081 the chosen segment's; the
                                        // captions keep the page's text colour, which reads on its background.
                                        {"BorderColor", ThemeResource(ThemeKeys::ThemeColor083)},
                                        {"SelectionColor", ThemeResource(ThemeKeys::ThemeColor081)},
                                        {"SelectionIndicatorSettings",
                                         SelectionIndicatorSettings{0, 0, SelectionIndicatorPosition::Bottom}}},
                                       Id("OptionSelector"), Ref(optionSelector_)),
                Make<StackLayout>({{Grid::RowProperty, 2}, {"Spacing", 0.0}, {"IsVisible", Bind("IsContentVisible")}},
                                  Make<Label>({{"HorizontalOptions", LayoutOptions::Start()},
                                               {"Margin", "16,0,16,0"},
                                               {"FontAttributes", FontAttributes::Bold},
                                               {"FontSize", "Small"},
                                               {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                              Id("CaptionLabel"), Ref(captionLabel_)),
                                  Make<Label>({{"HorizontalOptions", LayoutOptions::Start()},
                                               {"Text", Bind("TotalText")},
                                               {"Margin", "16,0,16,10"},
                                               {"FontAttributes", FontAttributes::Bold},
                                               {"FontSize", "Medium"},
                                               {"Style", ThemeResource(ThemeRoles::CaptionLabel)}},
                                              Id("TotalLabel"), Ref(totalLabel_))),
                Make<Frame>({{Grid::RowProperty, 3},
                             {"HasShadow", false},
                             {"Margin", "16,5,16,30"},
                             {"IsClippedToBounds", true},
                             {"IsVisible", Bind("IsContentVisible")},
                             {"Padding", "0"},
                             {"CornerRadius", 6.0},
                             {"Opacity", 0.9},
                             {"Style", ThemeResource(ThemeRoles::PanelFrame)},
                             {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                            Id("ChartCard"),
                            Make<Grid>({{"RowSpacing", 0.0}}, Rows("Auto,*,Auto"),
                                       Make<Button>({{Grid::RowProperty, 0},
                                                     {"FontSize", "Medium"},
                                                     {"Margin", "20,20,20,0"},
                                                     {"Text", Bind("ChartTitle")},
                                                     {"FontAttributes", FontAttributes::Bold},
                                                     {"VerticalOptions", LayoutOptions::Center()},
                                                     {"HorizontalOptions", LayoutOptions::Start()},
                                                     {"Padding", "0"},
                                                     {"Style", ThemeResource(ThemeRoles::ChartTitleButton)}},
                                                    Id("ChartTitleButton"), Ref(chartTitleButton_)),
                                       [this](Grid& grid) {
                                           Grid::SetRow(*detailChart_, 1);
                                           grid.Children().Add(detailChart_);
                                       },
                                       Make<Label>({{Grid::RowProperty, 2},
                                                    {"FontSize", "Small"},
                                                    {"VerticalOptions", LayoutOptions::Center()},
                                                    {"Margin", "10,0,10,10"},
                                                    {"Text", Bind("InfoText")},
                                                    {"TextColor", Bind("ChartTextColor")},
                                                    {"HorizontalTextAlignment", TextAlignment::Center}},
                                                   Id("InfoLabel"), Ref(infoLabel_)))),
                statisticspages::LoadingPanel(loadingPanel_, loadingIndicator_, loadingLabel_, ThemeRoles::BusyLabel, 3),
                statisticspages::ChartEmptyState(emptyStateLabel_, 3))));

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    viewModel_ = statisticspages::BindChartPage(*this, {*captionLabel_, *series, *loadingPanel_, *optionSelector_},
                                                std::move(title), std::move(seriesLabel), kind);
    headerList_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs&) {
        StartWork(OnHeaderItemChosenAsync(), "choosing the charted vehicle");
    });
}

ChartDetailPage::~ChartDetailPage() = default;

void ChartDetailPage::OnAppearing() {
    ContentPage::OnAppearing();
    StartWork(viewModel_->InitializeAsync(), "loading the chart");
}

platform::async::Task<> ChartDetailPage::OnHeaderItemChosenAsync() {
    auto refreshing = viewModel_->RefreshAsync();
    co_await refreshing;
    StartWork(viewModel_->OpenVehicleSelectionAsync(), "opening the vehicle chooser");
}

} // namespace kelo
