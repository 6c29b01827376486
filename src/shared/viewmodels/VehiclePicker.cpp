/*
 * Turns stored vehicle records into fresh row models for the view models that let the owner choose
 * a vehicle. A caller first awaits the read through the facade, then passes the records to the
 * conversion, which only reads them.
 */
#include "shared/viewmodels/VehiclePicker.h"

#include "shared/data/Entities.h"
#include "shared/data/facades/IVehicleFacade.h"

#include <algorithm>

namespace kelo {

std::vector<std::shared_ptr<VehicleModel>> VehicleChoices(const std::vector<std::shared_ptr<Vehicle>>& vehicles,
                                                          VehicleOrder order) {
    auto ordered = vehicles;
    // Stable, so vehicles with equal Flag1 keep their relative order: A, B (Flag1), C becomes B,
    // A, C. Sorting the copy leaves the caller's list untouched.
    if (order == VehicleOrder::DefaultFirst)
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a->Flag1 && !b->Flag1; });
    std::vector<std::shared_ptr<VehicleModel>> choices;
    choices.reserve(ordered.size());
    for (const auto& vehicle : ordered) {
        auto model = std::make_shared<VehicleModel>();
        model->SetId(vehicle->Id);
        model->SetName(vehicle->Name);
        model->SetText1(vehicle->Text1);
        model->SetDetail9(vehicle->Detail9);
        choices.push_back(std::move(model));
    }
    return choices;
}

platform::async::Task<std::vector<std::shared_ptr<Vehicle>>> ReadAllVehiclesAsync(IVehicleFacade& facade) {
    // The lists show the rows without the record flag: every vehicle the owner keeps.
    return facade.GetAllAsync(false);
}

} // namespace kelo
