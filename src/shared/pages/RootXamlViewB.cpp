/*
 * Builds a card that takes its title and points from the binding context: a frame holds a two-row
 * grid, with the title in the Auto row and the chart in the star row. The chart is made before the
 * tree, which takes it as a finished child, while the title label is created inside the tree and
 * handed back through Ref. Once built, the card changes through its bindings and theme resources.
 */
#include "shared/pages/RootXamlViewB.h"

#include "platform/forms/Builder.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Colors.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/StatisticsParts.h"
#include "shared/ui/ThemeResource.h"

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

RootXamlViewB::RootXamlViewB() {
    // ColumnChart hands the series back through this pointer, so the call has to come before the
    // two setters that dereference it.
    std::shared_ptr<platform::charts::ChartSeries> series;
    cardChart_ = statisticspages::ColumnChart("ChartPoints", 250, false, series);
    // The chart exists before its grid, so its row is attached here. Left out, the chart would
    // land in row 0, on top of the title.
    Grid::SetRow(*cardChart_, 1);
    series->SetColor(platform::core::Color::FromRgb(40, 159, 230));
    series->SetLabel(AppResources::StatisticsSectionText());
    SetContent(Make<StackLayout>(
        {{"VerticalOptions", LayoutOptions::Start()}},
        Make<Frame>({{"HasShadow", false},
                     {"IsClippedToBounds", true},
                     {"CornerRadius", 6.0},
                     {"Margin", "16,5,16,5"},
                     {"Opacity", 0.9},
                     {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                     {"Style", ThemeResource(ThemeRoles::PanelFrame)}},
                    Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                                       {"Spacing", 0.0},
                                       {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                       {"VerticalOptions", LayoutOptions::Start()}},
                                      Make<Grid>({{"RowSpacing", 0.0}}, Rows("Auto,*"),
                                                 Make<Label>({{Grid::RowProperty, 0},
                                                              {"LineBreakMode", LineBreakMode::TailTruncation},
                                                              {"FontSize", "Medium"},
                                                              {"FontAttributes", FontAttributes::Bold},
                                                              {"HorizontalOptions", LayoutOptions::Start()},
                                                              {"Text", Bind("ChartTitle")},
                                                              {"Style", ThemeResource(ThemeRoles::CardTitleLabel)},
                                                              {"TextColor", Colors::Black}},
                                                             Id("CardTitleLabel"), Ref(cardTitleLabel_)),
                                                 cardChart_)))));
}

} // namespace kelo
