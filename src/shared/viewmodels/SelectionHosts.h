#pragma once

#include "platform/async/Task.h"

#include <memory>

namespace kelo {

class ShopModel;
class VehicleModel;

// A view model that opens the vehicle chooser: the chooser reads its vehicle
// to mark it and writes the one the owner taps.
class IVehicleSelectionHost {
public:
    virtual ~IVehicleSelectionHost() = default;

    virtual const std::shared_ptr<VehicleModel>& SelectedVehicle() const = 0;
    virtual void SetSelectedVehicle(std::shared_ptr<VehicleModel> vehicle) = 0;
};

// An opener that shows the records of one vehicle (the lists and charts, not
// the editors): after a choice the chooser lets it keep the chosen vehicle as
// the current one before the sheet closes.
class ICurrentVehicleHost : public IVehicleSelectionHost {
public:
    virtual platform::async::Task<> SaveCurrentVehicleAsync() = 0;
};

// An editor that opens the shop chooser.
class IShopSelectionHost {
public:
    virtual ~IShopSelectionHost() = default;

    virtual const std::shared_ptr<ShopModel>& SelectedShop() const = 0;
    virtual void SetSelectedShop(std::shared_ptr<ShopModel> shop) = 0;
};

} // namespace kelo
