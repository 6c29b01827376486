#pragma once

#include <functional>
#include <memory>

namespace platform::forms {
class Page;
}

namespace kelo {

class ExpenseModel;
class IVehicleSelectionHost;
class ViewModelBase;

// The pages that the expense view models open, made by the page layer (the
// view models cannot name pages). An empty maker opens nothing.
struct ExpensePageMakers {
    using PagePtr = std::shared_ptr<platform::forms::Page>;

    // The vehicle chooser for an opener; the view model wraps it in a sheet.
    std::function<PagePtr(std::shared_ptr<IVehicleSelectionHost>)> VehicleChooser;
    // The description editor of an editor (an IDescriptionHost).
    std::function<PagePtr(std::shared_ptr<ViewModelBase>)> DescriptionEditor;
    // The expense form in edit mode for a row.
    std::function<PagePtr(std::shared_ptr<ExpenseModel>)> ExpenseEditor;
};

} // namespace kelo
