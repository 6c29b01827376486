#pragma once

#include "platform/async/Task.h"
#include "platform/core/Guid.h"
#include "platform/core/RangeObservableCollection.h"
#include "platform/forms/MemberTable.h"
#include "shared/data/models/VehicleModel.h"

#include <memory>
#include <utility>
#include <vector>

namespace kelo {

class IVehicleFacade;
struct Vehicle;

// The order of the vehicles to choose from.
enum class VehicleOrder {
    // As the facade returned them.
    AsStored,
    // The default vehicle (Flag1) first; the others keep the facade's order.
    DefaultFirst,
};

// One new model per stored vehicle with its key, name and next two texts,
// in the order asked for.
std::vector<std::shared_ptr<VehicleModel>> VehicleChoices(const std::vector<std::shared_ptr<Vehicle>>& vehicles,
                                                          VehicleOrder order);

// Every stored vehicle (the facade's read without a filter).
platform::async::Task<std::vector<std::shared_ptr<Vehicle>>> ReadAllVehiclesAsync(IVehicleFacade& facade);

// The vehicles of a view model whose records belong to a vehicle: the
// choices and the chosen one. Base is the view model's base class.
template <class Base>
class WithVehiclePicker : public Base {
public:
    using VehicleModelPtr = std::shared_ptr<VehicleModel>;
    using VehicleCollection = platform::core::RangeObservableCollection<VehicleModelPtr>;

    using Base::Base;

    // The same collection for the whole life of the view model; only refilled.
    VehicleCollection& Vehicles() { return vehicles_; }
    const VehicleCollection& Vehicles() const { return vehicles_; }

    const VehicleModelPtr& SelectedVehicle() const { return selectedVehicle_; }
    void SetSelectedVehicle(VehicleModelPtr value) {
        this->SetProperty(selectedVehicle_, std::move(value), "SelectedVehicle");
    }

    static const platform::forms::MemberTable<WithVehiclePicker>& BindableMembers() {
        static const auto members =
            platform::forms::MemberTable<WithVehiclePicker>()
                .Include(Base::BindableMembers())
                .ReadOnly("Vehicles", [](WithVehiclePicker& self) -> VehicleCollection& { return self.vehicles_; })
                .Property("SelectedVehicle", &WithVehiclePicker::SelectedVehicle,
                          &WithVehiclePicker::SetSelectedVehicle);
        return members;
    }

protected:
    // Refills Vehicles with every stored vehicle; without any it keeps what
    // it held. A facade failure ends the load with it.
    platform::async::Task<> LoadVehiclesFromAsync(IVehicleFacade& facade, VehicleOrder order) {
        auto reading = ReadAllVehiclesAsync(facade);
        const auto vehicles = co_await reading;
        if (!vehicles.empty()) vehicles_.ReplaceRange(VehicleChoices(vehicles, order));
    }

    // Chooses the first vehicle, or none when there is none.
    void SelectFirstVehicle() { SetSelectedVehicle(vehicles_.Count() > 0 ? vehicles_[0] : nullptr); }

    // Chooses the vehicle with the key, or none when no choice has it.
    void SelectVehicleById(const platform::core::Guid& id) {
        VehicleModelPtr found;
        for (const auto& vehicle : vehicles_)
            if (vehicle->Id() == id) {
                found = vehicle;
                break;
            }
        SetSelectedVehicle(std::move(found));
    }

private:
    VehicleCollection vehicles_;
    VehicleModelPtr selectedVehicle_;
};

} // namespace kelo
