#pragma once

#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class VehicleListViewModel;

// The owner's vehicles. The page holds no elements of its own: the head's
// renderer draws the vehicles of its view model as cards and calls the view
// model's operations from its bar button, its cards and their menus.
class GaragePage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(GaragePage, platform::forms::ContentPage)

    GaragePage();
    ~GaragePage() override;

    const std::shared_ptr<VehicleListViewModel>& ViewModel() const noexcept { return viewModel_; }

private:
    std::shared_ptr<VehicleListViewModel> viewModel_;
};

} // namespace kelo
