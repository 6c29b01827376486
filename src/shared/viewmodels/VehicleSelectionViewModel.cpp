/*
 * Loads the vehicles into one row collection, flags the row whose key matches the opener's
 * selection, and passes a chosen row back to the opener. Loading catches standard exceptions and
 * logs them, while choosing lets its failures through. The selection itself lives in the opener,
 * so the flags show its state at load time and a later choice does not move them.
 */
#include "shared/viewmodels/VehicleSelectionViewModel.h"

#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace kelo {

using platform::async::Task;

VehicleSelectionViewModel::VehicleSelectionViewModel(platform::forms::INavigation& navigation,
                                                     std::shared_ptr<IVehicleFacade> facade,
                                                     std::shared_ptr<IVehicleSelectionHost> opener)
    : navigation_(navigation), facade_(std::move(facade)), opener_(std::move(opener)) {
    // The load dereferences this collection without a check, so it must exist before the first
    // one.
    SetVehicles(std::make_shared<VehicleCollection>());
    SetIsEmpty(true);
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(VehicleSelectionViewModel, ViewModelBase, KELO_VEHICLE_SELECTION_MEMBERS)

bool VehicleSelectionViewModel::IsCurrentVehicle(const VehicleModel& vehicle) const {
    const auto current = opener_->SelectedVehicle();
    return current && current->Id() == vehicle.Id();
}

Task<> VehicleSelectionViewModel::LoadVehiclesAsync() {
    // Nothing on the page reports a failed load; the log keeps it.
    try {
        co_await FillVehiclesAsync();
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("Vehicle chooser: the vehicles could not be loaded: ") +
                                     error.what());
    }
}

Task<> VehicleSelectionViewModel::FillVehiclesAsync() {
    auto reading = ReadAllVehiclesAsync(*facade_);
    // A throw here leaves before Vehicles or IsEmpty is touched, which is how a failed read keeps
    // the earlier rows.
    const auto records = co_await reading;
    if (records.empty()) {
        Vehicles_->Clear();
        co_return;
    }
    SetIsEmpty(false);
    Vehicles_->ReplaceRange(VehicleChoices(records, VehicleOrder::DefaultFirst));
    for (const auto& row : *Vehicles_) row->SetExtraFlag1(false);
    for (const auto& row : *Vehicles_) {
        if (IsCurrentVehicle(*row)) row->SetExtraFlag1(true);
    }
}

Task<> VehicleSelectionViewModel::SelectVehicleAsync(std::shared_ptr<VehicleModel> vehicle) {
    opener_->SetSelectedVehicle(std::move(vehicle));
    // The cast yields null for an opener that keeps no current vehicle, and the save is skipped.
    // The opener already holds the new selection when its save starts; if the save throws, the
    // sheet is not popped.
    const auto keeper = std::dynamic_pointer_cast<ICurrentVehicleHost>(opener_);
    if (keeper) co_await keeper->SaveCurrentVehicleAsync();
    co_await navigation_.PopModalAsync();
}

} // namespace kelo
