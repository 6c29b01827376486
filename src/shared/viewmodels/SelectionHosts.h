#pragma once

#include "platform/async/Task.h"
#include "platform/core/Guid.h"

#include <memory>
#include <vector>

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

// The maintenance editor as the list of its entry's documents reaches it.
class ISupportingDocumentHost {
public:
    virtual ~ISupportingDocumentHost() = default;

    // The entry's key, which names the folder of its documents' files.
    virtual platform::core::Guid MaintenanceKey() const = 0;
    // False while the entry is new: its documents wait, unlinked, in its
    // folder until the entry is stored.
    virtual bool IsEntryStored() const = 0;
    // The documents a new entry's add links to it; refilled by every load.
    virtual std::vector<platform::core::Guid>& DocumentKeys() = 0;
    virtual void SetEntryHasDocuments(bool value) = 0;
};

} // namespace kelo
