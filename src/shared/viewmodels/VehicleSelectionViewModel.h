#pragma once

#include "platform/async/Task.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>

namespace platform::forms {
class INavigation;
template <class T>
class MemberTable;
} // namespace platform::forms

namespace kelo {

class IVehicleFacade;

// The vehicle chooser's sheet: lists every vehicle, marks the opener's (by
// key), hands the tapped one to the opener, lets a list or chart opener keep
// it as the current vehicle, and closes.
#define KELO_VEHICLE_SELECTION_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<VehicleCollection>, Vehicles)                                         \
    NOTIFYING(bool, IsEmpty)

class VehicleSelectionViewModel : public ViewModelBase {
public:
    using VehicleCollection = platform::core::RangeObservableCollection<std::shared_ptr<VehicleModel>>;

    VehicleSelectionViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IVehicleFacade> facade,
                              std::shared_ptr<IVehicleSelectionHost> opener);

    // IsEmpty: true until a load finds a vehicle; never true again afterwards.
    KELO_VIEW_MODEL(VehicleSelectionViewModel, ViewModelBase, KELO_VEHICLE_SELECTION_MEMBERS)

    // Fills Vehicles, short models of the records, and marks the opener's
    // vehicle. A failure is dropped: the rows stay as they were.
    platform::async::Task<> LoadVehiclesAsync();
    // Hands the vehicle to the opener, awaits a list or chart opener's save
    // of its current vehicle, then closes the sheet; a failure reaches the
    // caller.
    platform::async::Task<> SelectVehicleAsync(std::shared_ptr<VehicleModel> vehicle);
    // Whether the opener holds a vehicle with this vehicle's key.
    bool IsCurrentVehicle(const VehicleModel& vehicle) const;

private:
    platform::async::Task<> FillVehiclesAsync();

    platform::forms::INavigation& navigation_;
    std::shared_ptr<IVehicleFacade> facade_;
    std::shared_ptr<IVehicleSelectionHost> opener_;
};

} // namespace kelo
