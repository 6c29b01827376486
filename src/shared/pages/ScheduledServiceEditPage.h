#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"

#include <memory>

namespace kelo {

class ScheduledServiceEditViewModel;
class ScheduledServiceModel;

// The form of one planned service: vehicle, shop, title, description, date,
// time of day, reminder and (for a stored service) the done switch, and the
// save row. Every showing loads the choices again.
class ScheduledServiceEditPage : public platform::forms::ContentPage {
public:
    ScheduledServiceEditPage(bool edit, std::shared_ptr<ScheduledServiceModel> service);
    ~ScheduledServiceEditPage() override;

    const std::shared_ptr<ScheduledServiceEditViewModel>& ViewModel() const noexcept { return viewModel_; }

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<ScheduledServiceEditViewModel> viewModel_;
    std::shared_ptr<platform::forms::FontImageSource> vehicleIcon_;
    std::shared_ptr<platform::forms::FontImageSource> shopIcon_;
    std::shared_ptr<platform::forms::FontImageSource> descriptionIcon_;
};

} // namespace kelo
