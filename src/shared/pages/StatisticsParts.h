#pragma once

#include "platform/charts/Chart.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "shared/app/ThemeKeys.h"
#include "shared/viewmodels/SummaryViewModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelo::statisticspages {

// The looks of the statistics pages by role, as theme keys.
struct Looks {
    static constexpr std::string_view Page = ThemeKeys::PageStyle;
    static constexpr std::string_view CardFrame = ThemeKeys::FrameStyle086;
    static constexpr std::string_view CardLabel = ThemeKeys::LabelStyle097;
    static constexpr std::string_view SectionTitle = ThemeKeys::LabelStyle050;
    static constexpr std::string_view CaptionLabel = ThemeKeys::LabelStyle047;
    static constexpr std::string_view LoadingLabel = ThemeKeys::LabelStyle048;
    static constexpr std::string_view OverviewLoadingLabel = ThemeKeys::LabelStyle034;
    static constexpr std::string_view EmptyStateLabel = ThemeKeys::LabelStyle035;
    static constexpr std::string_view ActivityIndicator = ThemeKeys::ActivityIndicatorStyle;
    static constexpr std::string_view ChartTitleButton = ThemeKeys::ChartButtonStyle;
    static constexpr std::string_view Picker = ThemeKeys::StyleKey046;
    static constexpr std::string_view OptionSelector = ThemeKeys::ThemeColor081;
    static constexpr std::string_view OptionSelectorSelected = ThemeKeys::ThemeColor083;
};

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

} // namespace kelo::statisticspages
