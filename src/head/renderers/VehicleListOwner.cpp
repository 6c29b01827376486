/*
 * Adapts the vehicle list's view model to the record list interface by unpacking the vehicle from
 * the generic value and passing it on.
 */
#include "head/renderers/VehicleListOwner.h"

#include "platform/core/PropertyChanged.h"
#include "shared/app/AppResources.h"
#include "shared/viewmodels/VehicleListViewModel.h"

#include <utility>

namespace kelo::head {

using platform::async::Task;
using platform::forms::Value;
using VehiclePtr = VehicleListViewModel::VehicleModelPtr;

VehicleListOwner::VehicleListOwner(std::shared_ptr<VehicleListViewModel> viewModel) : viewModel_(std::move(viewModel)) {}

// The rows are taken from the view model at each call, so no second list has to be kept in step.
std::vector<Value> VehicleListOwner::Records() const { return RowsOf(viewModel_->Vehicles()); }

Task<> VehicleListOwner::EditAsync(Value record) { return viewModel_->ShowVehicleEditorAsync(record.As<VehiclePtr>()); }

// The callback holds its own pointers to the view model and the vehicle, so both outlive this
// owner if it goes away before the question is answered.
Task<> VehicleListOwner::DeleteAsync(Value record) {
    return DeleteIfConfirmedAsync(AppResources::VehicleDeleteQuestion(),
                                  [viewModel = viewModel_, vehicle = record.As<VehiclePtr>()] {
                                      return viewModel->DeleteVehicleAsync(vehicle);
                                  });
}

Task<> VehicleListOwner::SecondActionAsync(Value record) {
    return viewModel_->SetCurrentVehicleAsync(record.As<VehiclePtr>());
}

Task<> VehicleListOwner::FourthActionAsync(Value record) {
    return viewModel_->ShowVehiclePhotosAsync(record.As<VehiclePtr>());
}

// The context is read as the general notifying interface first, then narrowed. Any other view
// model fails the dynamic cast and gives null, so callers must check the result.
std::shared_ptr<IRecordListOwner> VehicleListOwner::Of(const Value& context) {
    auto viewModel =
        std::dynamic_pointer_cast<VehicleListViewModel>(context.AsPointer<platform::core::INotifyPropertyChanged>());
    return viewModel ? std::make_shared<VehicleListOwner>(std::move(viewModel)) : nullptr;
}

} // namespace kelo::head
