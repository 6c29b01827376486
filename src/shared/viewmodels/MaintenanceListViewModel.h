#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/MaintenancePageMakers.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/VehiclePicker.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
}

namespace kelo {

#define KELO_MAINTENANCE_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(RecordCollection, Records)                                                          \
    COLLECTION(RowCollection, HeaderEntries)                                                       \
    COLLECTION(OptionCollection, YearOptions)                                                      \
    READONLY(std::optional<std::string>, Message)                                                  \
    NOTIFYING(std::optional<std::string>, SearchText)                                              \
    READONLY(std::optional<std::string>, TotalText)                                                \
    READONLY(std::optional<std::string>, TotalCaption)                                             \
    NOTIFYING(bool, IsEmpty)                                                                       \
    NOTIFYING(int, SelectedYearIndex)

class IMaintenanceFacade;
class IVehicleFacade;
struct Maintenance;

// The maintenance log of one vehicle: the vehicle as one header row (which
// opens the vehicle chooser), a year choice (the years with entries, then all
// years), the entries of the chosen year or those a search text finds, and
// the sum of their costs. A row opens the entry's editor; a delete asks the
// owner first and takes the entry's cost and documents with it.
//
// Loads may overlap (a search runs at every keystroke): only the last one
// started shows its rows. An entry whose cost is missing (its expense did
// not arrive with it) shows a cost of 0 and is logged; the others still show.
//
// The rows are MaintenanceModels with their display texts: ExtraText1 (name),
// ExtraText2 (cost), ExtraText3 (date), ShopText (prefix and shop),
// VehicleText, ExtraObject1 with ExtraFlag1 (the due mark: a planned next
// service whose date has come), ExtraText4 (the shop's number), ExtraFlag2
// (has documents). The vehicle row is a ListRowItem as the expense lists make it.
//
// Made with make_shared: the vehicle chooser holds it.
class MaintenanceListViewModel final : public WithVehiclePicker<ViewModelBase>,
                                       public ICurrentVehicleHost,
                                       public std::enable_shared_from_this<MaintenanceListViewModel> {
public:
    using ModelPtr = std::shared_ptr<MaintenanceModel>;
    using RecordCollection = platform::core::RangeObservableCollection<ModelPtr>;
    using RowCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;

    static constexpr int AllYears = -1;
    static constexpr int NoVehicleRowCode = -1;

    MaintenanceListViewModel(std::shared_ptr<IMaintenanceFacade> maintenanceFacade,
                             std::shared_ptr<IVehicleFacade> vehicleFacade, platform::forms::INavigation& navigation,
                             MaintenancePageMakers pages = {});

    KELO_VIEW_MODEL(MaintenanceListViewModel, WithVehiclePicker<ViewModelBase>, KELO_MAINTENANCE_LIST_MEMBERS)

    const VehicleModelPtr& SelectedVehicle() const override { return WithVehiclePicker::SelectedVehicle(); }
    void SetSelectedVehicle(VehicleModelPtr value) override { WithVehiclePicker::SetSelectedVehicle(std::move(value)); }

    // Vehicles, years and entries, in that order; ends the busy state the page began.
    platform::async::Task<> InitializeAsync();
    // Every vehicle, the current one first; chooses the first in every case.
    platform::async::Task<> LoadVehiclesAsync();
    platform::async::Task<> BuildYearOptionsAsync();
    platform::async::Task<> LoadRecordsAsync();
    platform::async::Task<> RefreshRecordsAsync();
    // One keystroke of the search: the trimmed text over all years or, when
    // it is blank, the chosen year again.
    platform::async::Task<> SearchAsync(std::optional<std::string> text);
    void ComputeTotal();
    void BuildVehicleHeader();

    platform::async::Task<> ShowVehicleSelectionAsync();
    platform::async::Task<> SaveCurrentVehicleAsync() override;
    // Asks the owner, then deletes the entry with its cost and documents; a
    // failure leaves the row and is shown.
    platform::async::Task<> DeleteRecordAsync(ModelPtr record);
    platform::async::Task<> ShowRecordEditorAsync(ModelPtr record);
    // Calls the entry's shop; says so when the shop has no number.
    platform::async::Task<> OpenShopLinkAsync(ModelPtr record);

private:
    ModelPtr ToRow(const Maintenance& entry) const;
    void ShowNoRecords(std::string text);

    std::shared_ptr<IMaintenanceFacade> maintenanceFacade_;
    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    platform::forms::INavigation& navigation_;
    MaintenancePageMakers pages_;
    // Counts the loads started; a load whose number is not the last one's
    // leaves the rows to the later load.
    std::uint64_t loadsStarted_ = 0;
};

} // namespace kelo
