#pragma once

#include "platform/charts/Chart.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"
#include "platform/forms/SegmentedControl.h"
#include "shared/viewmodels/SummaryViewModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelo {
class ChartDetailViewModel;
}

namespace kelo::statisticspages {

// The card title and the legend text of a charted kind (the titles of
// kinds 7 and 8 are their names).
std::string CardTitle(int kind);
std::string SeriesText(int kind);

// The vehicle chooser and the picture page, for the statistics view models.
StatisticsPageMakers StatisticsPageMakersForPages();

// A column chart over the binding context's points at the path, with
// slanted captions and the texts in the colour of ChartTextColor. `labelled`
// binds the axes' and legend's text colour; a bare chart leaves them.
std::shared_ptr<platform::charts::Chart> ColumnChart(const std::string& pointsPath, double height, bool labelled,
                                                     std::shared_ptr<platform::charts::ChartSeries>& series);

// The named parts of one kind card.
struct KindCard {
    std::shared_ptr<platform::forms::Button> TitleButton;
    std::shared_ptr<platform::charts::Chart> Chart;
    std::shared_ptr<platform::forms::Label> InfoLabel;
    std::shared_ptr<platform::forms::Frame> Frame;
};

// The card of the kind at its position (1 to 9) on the statistics tab:
// the title button and icon (each opens the kind's detail page through
// `open`), the column chart of the kind's points and its range text.
KindCard MakeKindCard(int position, int kind, std::function<void()> open);

// The busy panel (a spinner and the loading text, shown while the busy
// flag is set) and the empty state that lies over a page's content.
std::shared_ptr<platform::forms::StackLayout> LoadingPanel(std::shared_ptr<platform::forms::StackLayout>& panel,
                                                            std::shared_ptr<platform::forms::ActivityIndicator>& indicator,
                                                            std::shared_ptr<platform::forms::Label>& label,
                                                            std::string_view labelLook, int row);

// The empty state of a page of one charted kind: its label, centred over
// the content from the row on, shown while IsEmpty.
std::shared_ptr<platform::forms::StackLayout> ChartEmptyState(std::shared_ptr<platform::forms::Label>& label, int row);

// The parts of a page of one charted kind that its set-up reaches.
struct ChartPageParts {
    platform::forms::Label& Caption;
    platform::charts::ChartSeries& Series;
    platform::forms::StackLayout& LoadingPanel;
    platform::forms::SegmentedControl& OptionSelector;
};

// Binds a page of one charted kind, its tree built, to a new view model of
// the kind: empty until its first load, the legend naming the series with
// seriesLabel, the busy panel over the content while it is empty, and a
// window chosen in the selector charted.
std::shared_ptr<ChartDetailViewModel> BindChartPage(platform::forms::ContentPage& page, const ChartPageParts& parts,
                                                    std::string title, std::string seriesLabel, int kind);

} // namespace kelo::statisticspages
