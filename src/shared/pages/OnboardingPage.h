#pragma once

#include "platform/forms/Page.h"

#include <memory>

namespace platform::forms {
class ActivityIndicator;
class CarouselView;
class Image;
class Label;
class StackLayout;
} // namespace platform::forms

namespace kelo {

class OnboardingViewModel;

// The first-run pages: five slides in a carousel on a purple background, a
// close icon above them that ends the introduction at any time, and a busy
// row while the slides are prepared. On the first run the end installs the
// main tabbed page; opened again later, it closes the modal page.
class OnboardingPage : public platform::forms::ContentPage {
public:
    explicit OnboardingPage(bool isFirstRun);
    ~OnboardingPage() override;

    const std::shared_ptr<OnboardingViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::CarouselView>& SlidesCarousel() const noexcept { return slidesCarousel_; }
    const std::shared_ptr<platform::forms::StackLayout>& BusyRow() const noexcept { return busyRow_; }

protected:
    void OnAppearing() override;

private:
    std::shared_ptr<OnboardingViewModel> viewModel_;
    std::shared_ptr<platform::forms::Image> finishIcon_;
    std::shared_ptr<platform::forms::CarouselView> slidesCarousel_;
    std::shared_ptr<platform::forms::StackLayout> busyRow_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Label> busyLabel_;
};

} // namespace kelo
