#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class VehicleItemEditViewModel;
class VehiclePhotoModel;

// The page of one vehicle photo, shown modally from the photo list over the
// list's own row: the vehicle's name, the main-photo switch with its
// caption, and the photo, fitted. Done stores the switch and closes the
// page; Cancel closes it and puts the switch back.
class XamlPageJ : public platform::forms::ContentPage {
public:
    explicit XamlPageJ(std::shared_ptr<VehiclePhotoModel> photo);
    ~XamlPageJ() override;

    const std::shared_ptr<VehicleItemEditViewModel>& ViewModel() const noexcept { return viewModel_; }

private:
    std::shared_ptr<VehicleItemEditViewModel> viewModel_;
    std::shared_ptr<platform::forms::ToolbarItem> formToolbarItem_;
    std::shared_ptr<platform::forms::Label> topLabel_;
    std::shared_ptr<platform::forms::Switch> optionSwitch_;
    std::shared_ptr<platform::forms::Label> optionLabel_;
};

} // namespace kelo
