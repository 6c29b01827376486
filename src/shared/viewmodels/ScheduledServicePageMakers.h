#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::forms {
class Page;
}

namespace kelo {

class IShopSelectionHost;
class IVehicleSelectionHost;
class ScheduledServiceModel;
class ViewModelBase;

// The pages that the scheduled-service view models open, made by the page
// layer (the view models cannot name pages). An empty maker opens nothing.
struct ScheduledServicePageMakers {
    using PagePtr = std::shared_ptr<platform::forms::Page>;

    // The choosers for an editor; the editor wraps them in a sheet.
    std::function<PagePtr(std::shared_ptr<IVehicleSelectionHost>)> VehicleChooser;
    std::function<PagePtr(std::shared_ptr<IShopSelectionHost>)> ShopChooser;
    // The description editor of an editor (an IDescriptionHost).
    std::function<PagePtr(std::shared_ptr<ViewModelBase>)> DescriptionEditor;
    // The service editor: mode 0 adds, 1 edits the model.
    std::function<PagePtr(std::uint8_t, std::shared_ptr<ScheduledServiceModel>)> ServiceEditor;
};

} // namespace kelo
