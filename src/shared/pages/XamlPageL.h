#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class VehicleItemListViewModel;
class VehicleModel;

// The photos of one vehicle, pushed by the garage with the chosen vehicle:
// the vehicle's name over the rows, the busy row and the message over them,
// and an add item that picks a photo. A tapped photo opens its page
// (XamlPageJ) modally and does not stay selected; a row's delete action
// deletes that row's photo after a confirmation. Every showing reloads the
// rows, so a photo page closed without saving shows the stored flag again.
class XamlPageL : public platform::forms::ContentPage {
public:
    explicit XamlPageL(std::shared_ptr<VehicleModel> vehicle);
    ~XamlPageL() override;

    const std::shared_ptr<VehicleItemListViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ListView>& PhotoList() const noexcept { return photoList_; }

protected:
    void OnAppearing() override;

private:
    // The rows' template needs the view model before the page is built.
    explicit XamlPageL(std::shared_ptr<VehicleItemListViewModel> viewModel);

    void OpenPhoto(const platform::forms::Value& item);

    std::shared_ptr<VehicleItemListViewModel> viewModel_;
    std::shared_ptr<platform::forms::Label> topLabel_;
    std::shared_ptr<platform::forms::ListView> photoList_;
    std::shared_ptr<platform::forms::StackLayout> busyPanel_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> busyLabel_;
    std::shared_ptr<platform::forms::Label> emptyLabel_;
};

} // namespace kelo
