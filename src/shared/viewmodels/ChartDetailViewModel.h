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

#define KELO_CHART_DETAIL_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(ChartPointCollection, ChartPoints)                                              \
    COLLECTION(VehicleCollection, Vehicles)                                                    \
    COLLECTION(ChartOptionCollection, Options)                                                 \
    NOTIFYING(int, SelectedOptionIndex)                                                        \
    COLLECTION(RowCollection, HeaderItems)                                                     \
    READONLY(std::optional<std::string>, Title)                                                \
    READONLY(int, ChartKind)                                                                   \
    READONLY(std::optional<std::string>, TotalText)                                            \
    READONLY(std::optional<std::string>, ChartTitle)                                           \
    NOTIFYING(std::optional<std::string>, SeriesLabel)                                         \
    READONLY(std::optional<std::string>, ChartSeriesColor)                                     \
    READONLY(std::optional<std::string>, ChartTextColor)                                       \
    READONLY(std::optional<std::string>, InfoText)                                             \
    NOTIFYING(bool, IsEmpty)                                                                   \
    READONLY(bool, IsLoaded)                                                                   \
    COMMAND(VehicleChangedCommand)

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

    KELO_VIEW_MODEL(ChartDetailViewModel, ViewModelBase, KELO_CHART_DETAIL_MEMBERS)

    const VehicleModelPtr& SelectedVehicle() const override { return selectedVehicle_; }
    void SetSelectedVehicle(VehicleModelPtr value) override {
        SetProperty(selectedVehicle_, std::move(value), "SelectedVehicle");
    }
    const platform::core::Color& ChartThemeColor() const { return chartThemeColor_; }
    bool IsContentVisible() const { return isContentVisible_; }

    // The vehicles, then the stored window (which loads the chart); nothing
    // when a choice in the chooser has just charted the chosen vehicle.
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
    void ResetPoints() { ChartPoints_.Clear(); }
    void ApplyThemeColors();

private:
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

    bool isContentVisible_ = false;
    platform::core::Color chartThemeColor_{0, 0, 0, 0};
    VehicleModelPtr selectedVehicle_;
    std::uint64_t loadGeneration_ = 0;
    // From opening the vehicle chooser to the next appearing of the page.
    bool chooserShown_ = false;
    // A choice in that chooser charted the chosen vehicle.
    bool loadedByChooser_ = false;
};

} // namespace kelo
