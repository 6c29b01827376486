#pragma once

#include "platform/core/Color.h"
#include "platform/core/Guid.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/base/ObservableBase.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/ChartPoints.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {
class INavigation;
class Page;
} // namespace platform::forms

namespace kelo {

#define KELO_SUMMARY_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    READONLY(bool, IsLoaded)                                                              \
    COLLECTION(VehicleCollection, Vehicles)                                               \
    COLLECTION(ChartPointCollection, KindTotals)                                          \
    READONLY(bool, IsContentVisible)                                                      \
    READONLY(std::optional<std::string>, ChartSeriesColor)                                \
    READONLY(std::optional<std::string>, ChartTextColor)                                  \
    READONLY(std::shared_ptr<SummaryRecord>, Summary)                                     \
    READONLY(std::optional<std::string>, Title)                                           \
    READONLY(bool, IsEmpty)                                                               \
    READONLY(bool, HasKindTotals)                                                         \
    READONLY(std::optional<std::string>, NoExpensesText)                                  \
    COLLECTION(ColorCollection, KindColors)                                               \
    COLLECTION(RowCollection, HeaderItems)                                                \
    READONLY(std::optional<std::string>, VehicleImagePath)                                \
    COMMAND(OpenCommand)                                                                  \
    COMMAND(VehicleCommand)

class IChartDataFacade;
struct Expense;
struct KindRecord;

// The summary of the statistics tab: whose expenses (the empty key: no
// vehicle) and their total as text.
class SummaryRecord : public ObservableBase {
public:
    const platform::core::Guid& VehicleId() const { return vehicleId_; }
    void SetVehicleId(platform::core::Guid value) { SetProperty(vehicleId_, value, "VehicleId"); }
    const std::optional<std::string>& TotalText() const { return totalText_; }
    void SetTotalText(std::optional<std::string> value) { SetProperty(totalText_, std::move(value), "TotalText"); }

    static const platform::forms::MemberTable<SummaryRecord>& BindableMembers();

private:
    platform::core::Guid vehicleId_;
    std::optional<std::string> totalText_;
};

// The pages the statistics open, made by the page layer.
struct StatisticsPageMakers {
    using PagePtr = std::shared_ptr<platform::forms::Page>;

    // The vehicle chooser for an opener; the view model wraps it in a sheet.
    std::function<PagePtr(std::shared_ptr<IVehicleSelectionHost>)> VehicleChooser;
    // The picture at the path, full size, in a navigation page of its own.
    std::function<PagePtr(std::string)> PictureViewer;
};

// The statistics tab of the chosen vehicle: its picture and header row, the
// ring of the expense totals per kind, one column chart per charted kind
// over the window chosen for it (with the window's dates as text), and the
// total of all expenses. Point collections keep their identity and are
// refilled by each load.
//
// The vehicles are VehicleModels whose ExtraText4 holds the file name of the
// vehicle's picture (its cover, else its earliest photo).
//
// Loads are not serialised by their callers (the page's appearing, the
// vehicle chooser's reload): only the last load started writes, so two
// loads never leave doubled points.
//
// Made with make_shared: the vehicle chooser holds it.
class SummaryViewModel final : public ViewModelBase,
                               public ICurrentVehicleHost,
                               public std::enable_shared_from_this<SummaryViewModel> {
public:
    using VehicleModelPtr = std::shared_ptr<VehicleModel>;
    using VehicleCollection = platform::core::RangeObservableCollection<VehicleModelPtr>;
    using RowCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;
    using ColorCollection = platform::core::RangeObservableCollection<platform::core::Color>;

    SummaryViewModel(std::shared_ptr<IChartDataFacade> facade, platform::forms::INavigation& navigation,
                     StatisticsPageMakers pages = {});

    // OpenCommand is the header picture's tap: the picture as a document.
    KELO_VIEW_MODEL(SummaryViewModel, ViewModelBase, KELO_SUMMARY_MEMBERS)

    const VehicleModelPtr& SelectedVehicle() const override { return selectedVehicle_; }
    void SetSelectedVehicle(VehicleModelPtr value) override {
        SetProperty(selectedVehicle_, std::move(value), "SelectedVehicle");
    }
    // The points of a charted kind's card; ArgumentOutOfRangeException for another kind.
    ChartPointCollection& PointsOfKind(int kind);
    const std::optional<std::string>& RangeTextOfKind(int kind) const;

    // The vehicles, then the statistics (none of it when a choice in the
    // chooser has just loaded them); ends the busy state the page began.
    platform::async::Task<> InitializeAsync();
    platform::async::Task<> LoadVehiclesAsync();
    // Catches its own failure: the load-failure text goes to Title.
    platform::async::Task<> LoadStatisticsAsync();
    // After the chooser's choice: the chosen vehicle becomes the current one,
    // and the vehicles and statistics load again; the appearing that follows
    // as the chooser closes then loads nothing.
    platform::async::Task<> ReloadIfVehicleAsync();
    platform::async::Task<> RememberVehicleAsync();
    platform::async::Task<> SaveCurrentVehicleAsync() override { return ReloadIfVehicleAsync(); }
    // Nothing while the header shows the no-vehicle row.
    platform::async::Task<> OpenVehicleSelectionAsync();
    // Shows the picture whose path the argument carries (a text); anything else shows nothing.
    platform::async::Task<> OpenPicturePageAsync(platform::forms::Value picture);
    // The chosen vehicle's picture as a one-page PDF document in the document
    // service's preview (the argument is not used); a failure is told to the
    // owner, not passed on.
    platform::async::Task<> ShowVehicleDocumentAsync(platform::forms::Value unused);

    void ResetPointLists();
    void ApplySelectedVehicle();
    void ApplyThemeColors();
    // The header: the chosen vehicle's row, or the no-vehicle row.
    void BuildVehicleRow();

    void ComputeKindTotals(const std::vector<std::shared_ptr<Expense>>& expenses, ChartPointCollection& target);
    // InvalidOperationException when the kind's option row is missing.
    void BuildKindPoints(const std::vector<std::shared_ptr<Expense>>& expenses,
                         const std::vector<std::shared_ptr<KindRecord>>& kinds, int kind, ChartPointCollection& target);
    void BuildEmptyKindPoints(const std::vector<std::shared_ptr<KindRecord>>& kinds, int kind,
                              ChartPointCollection& target);
    // A kind outside the table changes nothing.
    void SetKindRangeText(int kind, std::optional<std::string> text);

private:
    platform::async::Task<> LoadStatisticsCoreAsync(std::uint64_t generation);

    std::shared_ptr<IChartDataFacade> facade_;
    platform::forms::INavigation& navigation_;
    StatisticsPageMakers pages_;

    VehicleModelPtr selectedVehicle_;
    // By card position (statistics::CardKinds).
    std::array<ChartPointCollection, 9> kindPoints_;
    std::array<std::optional<std::string>, 9> rangeTexts_;
    // Counts the statistics loads started; a load that is no longer the last one writes nothing.
    std::uint64_t loadGeneration_ = 0;
    // From opening the vehicle chooser to the next appearing of the tab.
    bool chooserShown_ = false;
    // A choice in that chooser loaded the vehicles and the statistics.
    bool loadedByChooser_ = false;
};

} // namespace kelo
