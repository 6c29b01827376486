#pragma once

#include "platform/async/Task.h"
#include "platform/charts/Chart.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"

#include <array>
#include <memory>

namespace kelo {

class SummaryViewModel;

// The statistics tab: the chosen vehicle's picture and header row, the
// total of its expenses, the ring of the totals per kind and one column
// chart card per charted kind. Every appearing loads again; a card's title
// or icon opens the kind's detail page; a tapped segment tells its kind and
// amount under the ring and plays a sound, and a second tap on it clears it.
class ChartOverviewPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(ChartOverviewPage, platform::forms::ContentPage)

    ChartOverviewPage();
    ~ChartOverviewPage() override;

    const std::shared_ptr<SummaryViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::charts::Chart>& SummaryChart() const noexcept { return summaryChart_; }
    const std::shared_ptr<platform::charts::DoughnutSeries>& SummarySeries() const noexcept { return summarySeries_; }
    const std::shared_ptr<platform::forms::Label>& SelectionInfoLabel() const noexcept { return selectionInfoLabel_; }

    // The answer to a selection of the ring: point `index` of the series
    // (negative: none) shown under the ring.
    void ChartSelectionHandler(int index, const platform::charts::ChartSeries* series);

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> AppearAsync();
    void OpenKind(int kind);

    std::shared_ptr<SummaryViewModel> viewModel_;
    std::shared_ptr<platform::forms::Image> headerImage_;
    std::shared_ptr<platform::forms::ListView> headerList_;
    std::shared_ptr<platform::forms::Label> captionLabel_;
    std::shared_ptr<platform::forms::Label> captionValueLabel_;
    std::shared_ptr<platform::forms::Label> sectionTitleLabel_;
    std::shared_ptr<platform::charts::Chart> summaryChart_;
    std::shared_ptr<platform::charts::DoughnutSeries> summarySeries_;
    std::shared_ptr<platform::forms::Label> selectionInfoLabel_;
    std::array<std::shared_ptr<platform::forms::Button>, 9> kindCardTitleButtons_;
    std::array<std::shared_ptr<platform::charts::Chart>, 9> kindCardCharts_;
    std::array<std::shared_ptr<platform::forms::Label>, 9> kindCardInfoLabels_;
    std::shared_ptr<platform::forms::StackLayout> loadingPanel_;
    std::shared_ptr<platform::forms::ActivityIndicator> loadingIndicator_;
    std::shared_ptr<platform::forms::Label> loadingLabel_;
    std::shared_ptr<platform::forms::Label> emptyStateLabel_;
};

} // namespace kelo
