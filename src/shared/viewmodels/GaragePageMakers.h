#pragma once

#include <functional>
#include <memory>

namespace platform::forms {
class Page;
}

namespace kelo {

class VehicleModel;

// The pages that the garage opens, made by the page layer (the view model
// cannot name pages). An empty maker opens nothing.
struct GaragePageMakers {
    using PagePtr = std::shared_ptr<platform::forms::Page>;

    // The vehicle form: false and null to add a vehicle, true and the row to edit it.
    std::function<PagePtr(bool isEditMode, std::shared_ptr<VehicleModel>)> VehicleEditor;
    // The photo list of a vehicle.
    std::function<PagePtr(std::shared_ptr<VehicleModel>)> VehicleItems;
    // The media page of a vehicle.
    std::function<PagePtr(std::shared_ptr<VehicleModel>)> VehiclePhotos;
    // The page the garage shows in a sheet.
    std::function<PagePtr()> ListSheet;
};

} // namespace kelo
