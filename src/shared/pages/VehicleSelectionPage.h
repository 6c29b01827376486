#pragma once

#include "shared/pages/SelectionPage.h"

#include <memory>

namespace kelo {

class IVehicleSelectionHost;
class VehicleSelectionViewModel;

// The sheet on which the owner picks the vehicle an opening list, chart or
// editor works on.
class VehicleSelectionPage : public SelectionPage {
public:
    explicit VehicleSelectionPage(std::shared_ptr<IVehicleSelectionHost> opener);
    ~VehicleSelectionPage() override;

    const std::shared_ptr<VehicleSelectionViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ListView>& VehiclesList() const noexcept { return ChoiceList(); }

protected:
    // Every appearance reloads the vehicles.
    void OnAppearing() override;

private:
    std::shared_ptr<VehicleSelectionViewModel> viewModel_;
};

} // namespace kelo
