#pragma once

#include "platform/async/Task.h"
#include "platform/charts/Chart.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"
#include "platform/forms/SegmentedControl.h"

#include <memory>
#include <string>

namespace kelo {

class ChartDetailViewModel;

// One charted kind of the chosen vehicle: the vehicle row (a tap reloads,
// then opens the vehicle chooser), the window selector (a choice is stored
// for the kind and charted), the window's total and its column chart with
// the window's dates under it.
class ChartDetailPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(ChartDetailPage, platform::forms::ContentPage)

    ChartDetailPage(std::string title, std::string seriesLabel, int kind);
    ~ChartDetailPage() override;

    const std::shared_ptr<ChartDetailViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::SegmentedControl>& OptionSelector() const noexcept { return optionSelector_; }
    const std::shared_ptr<platform::charts::Chart>& DetailChart() const noexcept { return detailChart_; }

protected:
    void OnAppearing() override;

private:
    platform::async::Task<> OnHeaderItemChosenAsync();

    std::shared_ptr<ChartDetailViewModel> viewModel_;
    std::shared_ptr<platform::forms::ListView> headerList_;
    std::shared_ptr<platform::forms::SegmentedControl> optionSelector_;
    std::shared_ptr<platform::forms::Label> captionLabel_;
    std::shared_ptr<platform::forms::Label> totalLabel_;
    std::shared_ptr<platform::forms::Button> chartTitleButton_;
    std::shared_ptr<platform::charts::Chart> detailChart_;
    std::shared_ptr<platform::forms::Label> infoLabel_;
    std::shared_ptr<platform::forms::StackLayout> loadingPanel_;
    std::shared_ptr<platform::forms::ActivityIndicator> loadingIndicator_;
    std::shared_ptr<platform::forms::Label> loadingLabel_;
    std::shared_ptr<platform::forms::Label> emptyStateLabel_;
};

} // namespace kelo
