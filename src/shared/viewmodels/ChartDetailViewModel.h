#pragma once

#include "platform/core/Color.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/ChartPoints.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/SummaryViewModel.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
}

namespace kelo {

class IChartDataFacade;
class IExpenseFacade;
class IKindRecordFacade;
class IVehicleFacade;

// One charted expense kind of one vehicle over a chosen window: the
// vehicles to choose from, the six windows, the window's points, total and
// dates. The window chosen is stored in the kind's option row (SaveOptionAsync),
// which the statistics tab reads as well.
//
// The header row collection and the vehicles flag answer to two names each
// (HeaderItems and VehicleRows, IsContentVisible and HasVehicles): the
// detail pages bind the first, older bindings the second. ChartThemeColor
// is the theme's chart colour (the resource ChartColor3).
//
// Only the last chart load started writes its points, so a change of window
// or vehicle during a load never leaves doubled points.
//
// Made with make_shared: the vehicle chooser holds it.
class ChartDetailViewModel final : public ViewModelBase,
                                   public ICurrentVehicleHost,
                                   public std::enable_shared_from_this<ChartDetailViewModel> {
public:
    using VehicleModelPtr = std::shared_ptr<VehicleModel>;
    using VehicleCollection = platform::core::RangeObservableCollection<VehicleModelPtr>;
    using RowCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;

    ChartDetailViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IChartDataFacade> chartFacade,
                         std::shared_ptr<IExpenseFacade> expenseFacade,
                         std::shared_ptr<IKindRecordFacade> kindRecordFacade, std::optional<std::string> title,
                         int chartKind, platform::forms::INavigation& navigation, StatisticsPageMakers pages = {});

    VehicleCollection& Vehicles() { return vehicles_; }
    const VehicleModelPtr& SelectedVehicle() const override { return selectedVehicle_; }
    void SetSelectedVehicle(VehicleModelPtr value) override {
        SetProperty(selectedVehicle_, std::move(value), "SelectedVehicle");
    }
    ChartPointCollection& ChartPoints() { return chartPoints_; }
    ChartOptionCollection& Options() { return options_; }
    int SelectedOptionIndex() const { return selectedOptionIndex_; }
    void SetSelectedOptionIndex(int value) { SetProperty(selectedOptionIndex_, value, "SelectedOptionIndex"); }
    RowCollection& HeaderItems() { return headerItems_; }
    const std::optional<std::string>& Title() const { return title_; }
    int ChartKind() const { return chartKind_; }
    const std::optional<std::string>& TotalText() const { return totalText_; }
    const std::optional<std::string>& ChartTitle() const { return chartTitle_; }
    const std::optional<std::string>& SeriesLabel() const { return seriesLabel_; }
    void SetSeriesLabel(std::optional<std::string> value) { SetProperty(seriesLabel_, std::move(value), "SeriesLabel"); }
    const std::optional<std::string>& ChartSeriesColor() const { return chartSeriesColor_; }
    const std::optional<std::string>& ChartTextColor() const { return chartTextColor_; }
    const platform::core::Color& ChartThemeColor() const { return chartThemeColor_; }
    const std::optional<std::string>& InfoText() const { return infoText_; }
    bool IsEmpty() const { return isEmpty_; }
    void SetIsEmpty(bool value) { SetProperty(isEmpty_, value, "IsEmpty"); }
    bool IsContentVisible() const { return isContentVisible_; }
    bool IsLoaded() const { return isLoaded_; }

    // The vehicles, then the stored window (which loads the chart).
    platform::async::Task<> InitializeAsync();
    platform::async::Task<> RefreshAsync();
    platform::async::Task<> LoadVehiclesAsync();
    platform::async::Task<> LoadOptionsAsync();
    // The six windows, the one of the code selected; without a code, or
    // one not offered, the first. Loads the chart when the first is
    // selected (another index reaches the page's selector, which loads it).
    platform::async::Task<> InitializeOptionsAsync(std::optional<int> code = std::nullopt);
    // Catches its own failure: the load-failure text goes to Title.
    platform::async::Task<> LoadChartAsync();
    // Stores the selected window in the kind's option row; nothing without one.
    platform::async::Task<> SaveOptionAsync();
    platform::async::Task<> ReloadIfVehicleAsync();
    platform::async::Task<> OpenVehicleSelectionAsync();
    platform::async::Task<> RememberVehicleAsync();
    // After the chooser's choice: the chosen vehicle becomes the current one and is charted.
    platform::async::Task<> SaveCurrentVehicleAsync() override;
    // The window's chart: loaded, then stored as the kind's window.
    platform::async::Task<> ChooseOptionAsync();

    void BuildVehicleRow();
    void ResetPoints() { chartPoints_.Clear(); }
    void ApplyThemeColors();

    const CommandPtr& VehicleChangedCommand();

    static const platform::forms::MemberTable<ChartDetailViewModel>& BindableMembers();

private:
    void SetTitle(std::optional<std::string> value) { SetProperty(title_, std::move(value), "Title"); }
    void SetTotalText(std::optional<std::string> value) { SetProperty(totalText_, std::move(value), "TotalText"); }
    void SetInfoText(std::optional<std::string> value) { SetProperty(infoText_, std::move(value), "InfoText"); }
    void SetIsLoaded(bool value) { SetProperty(isLoaded_, value, "IsLoaded"); }
    void SetIsContentVisible(bool value);
    void SetChartThemeColor(platform::core::Color value);
    platform::async::Task<> LoadChartCoreAsync(std::uint64_t generation);
    // The vehicles, then the options (which load the chart), busy meanwhile.
    platform::async::Task<> LoadVehiclesAndOptionsAsync();

    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IChartDataFacade> chartFacade_;
    std::shared_ptr<IExpenseFacade> expenseFacade_;
    std::shared_ptr<IKindRecordFacade> kindRecordFacade_;
    platform::forms::INavigation& navigation_;
    StatisticsPageMakers pages_;

    ChartPointCollection chartPoints_;
    RowCollection headerItems_;
    bool isContentVisible_ = false;
    platform::core::Color chartThemeColor_{0, 0, 0, 0};
    VehicleCollection vehicles_;
    VehicleModelPtr selectedVehicle_;
    ChartOptionCollection options_;
    int selectedOptionIndex_ = 0;
    std::optional<std::string> title_;
    int chartKind_;
    std::optional<std::string> totalText_;
    std::optional<std::string> chartTitle_;
    std::optional<std::string> seriesLabel_;
    std::optional<std::string> chartSeriesColor_;
    std::optional<std::string> chartTextColor_;
    std::optional<std::string> infoText_;
    bool isEmpty_ = false;
    bool isLoaded_ = false;
    std::uint64_t loadGeneration_ = 0;

    CommandPtr vehicleChangedCommand_;
};

} // namespace kelo
