#pragma once

#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class RecordT16ListViewModel;
class VehicleModel;

// The photos and files of one vehicle, pushed by the garage. The page shows
// nothing of its own: the head draws the grid by year, the search field,
// the add buttons and the swipe viewer's opening from its view model.
class VehiclePhotosPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(VehiclePhotosPage, platform::forms::ContentPage)

    explicit VehiclePhotosPage(std::shared_ptr<VehicleModel> vehicle);
    ~VehiclePhotosPage() override;

    const std::shared_ptr<RecordT16ListViewModel>& ViewModel() const noexcept { return viewModel_; }

private:
    std::shared_ptr<RecordT16ListViewModel> viewModel_;
};

} // namespace kelo
