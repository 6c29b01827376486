#pragma once

#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class ScheduledServiceListViewModel;

// The scheduled-services tab. The page holds no elements of its own: the
// head's renderer draws the services of its view model as cards, with the
// filter and add buttons, and calls the view model's operations.
class DiffableScheduledServicePage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(DiffableScheduledServicePage, platform::forms::ContentPage)

    DiffableScheduledServicePage();
    ~DiffableScheduledServicePage() override;

    const std::shared_ptr<ScheduledServiceListViewModel>& ViewModel() const noexcept { return viewModel_; }

private:
    std::shared_ptr<ScheduledServiceListViewModel> viewModel_;
};

} // namespace kelo
