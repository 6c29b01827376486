#pragma once

#include "platform/charts/Chart.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"
#include "platform/forms/SegmentedControl.h"

#include <memory>
#include <string>

namespace kelo {

class AppPicker;
class ChartDetailViewModel;

// One charted kind on one screen: the window selector, a vehicle picker
// with the window's total, and a smooth line with markers through the
// window's amounts. Every appearing refreshes; a window chosen is stored
// for the kind and charted; a vehicle chosen is charted.
class SingleChartPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(SingleChartPage, platform::forms::ContentPage)

    SingleChartPage(std::string title, std::string seriesLabel, int kind);
    ~SingleChartPage() override;

    const std::shared_ptr<ChartDetailViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::SegmentedControl>& OptionSelector() const noexcept { return optionSelector_; }
    const std::shared_ptr<AppPicker>& VehiclePicker() const noexcept { return vehiclePicker_; }
    const std::shared_ptr<platform::charts::Chart>& DetailChart() const noexcept { return detailChart_; }

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<ChartDetailViewModel> viewModel_;
    std::shared_ptr<platform::forms::SegmentedControl> optionSelector_;
    std::shared_ptr<AppPicker> vehiclePicker_;
    std::shared_ptr<platform::forms::Label> captionLabel_;
    std::shared_ptr<platform::forms::Label> totalLabel_;
    std::shared_ptr<platform::forms::Button> chartTitleButton_;
    std::shared_ptr<platform::charts::Chart> detailChart_;
    std::shared_ptr<platform::forms::StackLayout> loadingPanel_;
    std::shared_ptr<platform::forms::ActivityIndicator> loadingIndicator_;
    std::shared_ptr<platform::forms::Label> loadingLabel_;
    std::shared_ptr<platform::forms::Label> emptyStateLabel_;
};

} // namespace kelo
