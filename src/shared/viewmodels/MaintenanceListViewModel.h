#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/viewmodels/MaintenancePageMakers.h"
#include "shared/viewmodels/YearListViewModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

class IVehicleFacade;

#define KELO_MAINTENANCE_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(RecordCollection, Records)                                                          \
    NOTIFYING(std::optional<std::string>, SearchText)

class IMaintenanceFacade;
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
class MaintenanceListViewModel final : public YearListViewModel {
public:
    using ModelPtr = std::shared_ptr<MaintenanceModel>;
    using RecordCollection = platform::core::RangeObservableCollection<ModelPtr>;

    MaintenanceListViewModel(std::shared_ptr<IMaintenanceFacade> maintenanceFacade,
                             std::shared_ptr<IVehicleFacade> vehicleFacade, platform::forms::INavigation& navigation,
                             MaintenancePageMakers pages = {});

    KELO_VIEW_MODEL(MaintenanceListViewModel, YearListViewModel, KELO_MAINTENANCE_LIST_MEMBERS)

    // Every vehicle, the current one first; chooses the first in every case.
    platform::async::Task<> LoadVehiclesAsync() override;
    platform::async::Task<> LoadRecordsAsync() override;
    platform::async::Task<> RefreshRecordsAsync();
    // One keystroke of the search: the trimmed text over all years or, when
    // it is blank, the chosen year again.
    platform::async::Task<> SearchAsync(std::optional<std::string> text);
    void ComputeTotal();

    // Asks the owner, then deletes the entry with its cost and documents; a
    // failure leaves the row and is shown.
    platform::async::Task<> DeleteRecordAsync(ModelPtr record);
    platform::async::Task<> ShowRecordEditorAsync(ModelPtr record);
    // Calls the entry's shop; says so when the shop has no number.
    platform::async::Task<> OpenShopLinkAsync(ModelPtr record);

private:
    platform::async::Task<std::vector<platform::core::DateTime>> YearDatesAsync(
        const platform::core::Guid& vehicle) override;
    ModelPtr ToRow(const Maintenance& entry) const;
    void ShowNoRecords(std::string text);

    std::shared_ptr<IMaintenanceFacade> maintenanceFacade_;
    MaintenancePageMakers pages_;
    // Counts the loads started; a load whose number is not the last one's
    // leaves the rows to the later load.
    std::uint64_t loadsStarted_ = 0;
};

} // namespace kelo
