#pragma once

#include <functional>
#include <memory>

namespace platform::forms {
class Page;
}

namespace kelo {

class IShopSelectionHost;
class ISupportingDocumentHost;
class IVehicleSelectionHost;
class MaintenanceModel;
class SupportingDocumentModel;
class ViewModelBase;

// The pages that the maintenance and document view models open, made by the
// page layer (the view models cannot name pages). An empty maker opens nothing.
struct MaintenancePageMakers {
    using PagePtr = std::shared_ptr<platform::forms::Page>;

    // The choosers for an opener; the view model wraps them in a sheet.
    std::function<PagePtr(std::shared_ptr<IVehicleSelectionHost>)> VehicleChooser;
    std::function<PagePtr(std::shared_ptr<IShopSelectionHost>)> ShopChooser;
    // The description editor of an editor (an IDescriptionHost).
    std::function<PagePtr(std::shared_ptr<ViewModelBase>)> DescriptionEditor;
    // The documents of the editor's entry.
    std::function<PagePtr(std::shared_ptr<ISupportingDocumentHost>)> DocumentList;
    // The maintenance editor of a stored entry.
    std::function<PagePtr(std::shared_ptr<MaintenanceModel>)> MaintenanceEditor;
    // The form of one document; the view model wraps it in a sheet.
    std::function<PagePtr(std::shared_ptr<SupportingDocumentModel>)> DocumentEditor;
};

} // namespace kelo
