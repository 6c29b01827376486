#pragma once

#include "platform/core/Event.h"
#include "platform/core/Guid.h"
#include "platform/core/ObservableCollection.h"
#include "platform/core/RangeObservableCollection.h"
#include "platform/forms/Subscription.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/ui/NotifyingItemA.h"
#include "shared/viewmodels/ListViewModel.h"
#include "shared/viewmodels/ScheduledServicePageMakers.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {
class INavigation;
}

namespace kelo {

// Records and FilterOptions: the same collections for the whole life of the
// view model, only refilled. OverdueSummary: "2 overdue" under the overdue
// filter, none otherwise. VehicleChangedCommand: run by the filter sheet's
// vehicle picker, it shows the chosen vehicle's rows. The four flags are
// the state of the list's page that its head keeps here (ResetViewFlags).
#define KELO_SERVICE_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(Collection, Records)                                                            \
    COLLECTION(OptionCollection, FilterOptions)                                                \
    NOTIFYING(std::optional<std::string>, FilterTitle)                                         \
    NOTIFYING(std::optional<std::string>, OverdueSummary)                                      \
    COMMAND(DeleteCommand)                                                                     \
    COMMAND(AddCommand)                                                                        \
    COMMAND(VehicleChangedCommand)                                                             \
    READONLY(bool, ShowsFilterButton)                                                          \
    READONLY(bool, ShowsAddButton)                                                             \
    READONLY(bool, RefreshesOnChanges)                                                         \
    READONLY(bool, IsFilterSheetShown)

class IScheduledServiceFacade;
class IVehicleFacade;
struct ScheduledService;

// A stored service that changed elsewhere (another device, say), as the
// list hears of it.
struct ServiceRecordChange {
    static constexpr int Changed = 2;

    platform::core::Guid Id;
    int State = 0;
};

// Sent by a synchronisation (as a ViewModelBase) with the services it
// brought in, each as changed, after they were stored; every list reloads
// when it shows one of them.
inline constexpr std::string_view ServicesImportedMessage = "ScheduledServicesImported";

// The owner's planned services, of one vehicle or of all, filtered by code:
// 0 all, 1 overdue (open and due before today), 2 upcoming (open and due
// today or later), 3 done, 4 (the start) the overdue and everything from
// today on. A service due today is never overdue, whatever its time.
//
// The filter sheet's four options (codes 0, 2, 1, 3) are selected one at a
// time: selecting one deselects the others and loads its rows once; a
// deselection loads nothing. A stored service whose time cannot be read
// shows at 00:00 and is logged; it never fails the list.
class ScheduledServiceListViewModel final : public WithVehiclePicker<ListViewModelBase> {
public:
    using ModelPtr = std::shared_ptr<ScheduledServiceModel>;
    using Collection = platform::core::RangeObservableCollection<ModelPtr>;
    using OptionPtr = std::shared_ptr<NotifyingItemA>;
    using OptionCollection = platform::core::ObservableCollection<OptionPtr>;

    // The code of the start view, which no option stands for.
    static constexpr int DefaultFilterCode = 4;

    ScheduledServiceListViewModel(std::shared_ptr<IScheduledServiceFacade> serviceFacade,
                                  std::shared_ptr<IVehicleFacade> vehicleFacade,
                                  platform::forms::INavigation& navigation, ScheduledServicePageMakers pages = {});

    KELO_VIEW_MODEL(ScheduledServiceListViewModel, WithVehiclePicker<ListViewModelBase>, KELO_SERVICE_LIST_MEMBERS)

    // Raised with true after a delete and after an option was selected: the
    // list shows Records anew.
    platform::core::Event<ScheduledServiceListViewModel&, bool> RefreshRequested;
    // Raised only by OnRecordsChanged, by whoever learns that stored
    // services changed; the list reloads when one of them is shown.
    platform::core::Event<ScheduledServiceListViewModel&, const std::vector<ServiceRecordChange>&> RecordsChanged;

    int FilterCode() const { return filterCode_; }
    void SetFilterCode(int value) { filterCode_ = value; }

    void OnRefreshRequested(bool value) { RefreshRequested.Invoke(*this, value); }
    void OnRecordsChanged(const std::vector<ServiceRecordChange>& changes) { RecordsChanged.Invoke(*this, changes); }

    // Loads the rows of the code (the current one when none is given). A
    // failure shows the load-error text and goes no further.
    platform::async::Task<> LoadRecordsAsync(std::optional<int> code = std::nullopt);
    platform::async::Task<> ApplyFilterOptionAsync(OptionPtr option);
    // Makes the option the only selected one, loads its rows once and raises RefreshRequested.
    platform::async::Task<> SelectFilterOptionAsync(OptionPtr option);
    // Selects the first selected option again; nothing when none is.
    void ApplySelectedFilter();
    // Deletes the row (the page has asked the owner) and raises RefreshRequested.
    platform::async::Task<> DeleteRecordAsync(ModelPtr record);
    platform::async::Task<> EditRecordAsync(ModelPtr record) { return ShowRecordEditorAsync(std::move(record)); }
    platform::async::Task<> ShowRecordEditorAsync(ModelPtr record);
    platform::async::Task<> ShowNewRecordEditorAsync();
    platform::async::Task<> CloseAsync();
    // The rows of the chosen vehicle in the current filter, shown at once.
    platform::async::Task<> ShowVehicleRecordsAsync();
    // Every vehicle, unsorted, after an all-vehicles entry (the empty key)
    // when there are two or more; a vehicle chosen among several stays
    // chosen while it is offered, else the first is chosen.
    platform::async::Task<> LoadVehiclesAsync();

    void BuildFilterOptions();
    void UpdateFilterTitle();
    // The state of the list's page as its head starts it: both bar buttons
    // offered, changes reloading the rows, no filter sheet up.
    void ResetViewFlags();

    // The row model of a stored service, as the list shows it.
    static void CopyToModel(const ScheduledService& record, ScheduledServiceModel& model);

protected:
    std::string EmptyListText() const override;
    std::string LoadErrorText() const override;

private:
    platform::async::Task<> PushEditorAsync(std::uint8_t mode, ModelPtr record);

    std::shared_ptr<IScheduledServiceFacade> serviceFacade_;
    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    platform::forms::INavigation& navigation_;
    ScheduledServicePageMakers pages_;
    int filterCode_ = DefaultFilterCode;
    platform::forms::Subscription imports_;
};

// Ends the service's reminder through the reminder service (see
// IReminderService::EndReminderAsync); a failure is logged.
platform::async::Task<> EndServiceReminderAsync(platform::core::Guid serviceId, bool keepEvent);

} // namespace kelo
