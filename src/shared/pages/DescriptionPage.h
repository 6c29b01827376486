#pragma once

#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

class DescriptionViewModel;
class ViewModelBase;

// The full-page editor of an editor's free text. The page itself shows
// nothing: the head draws a text view over it that starts from the view
// model's DescriptionText and finishes through SaveDescriptionAsync.
class DescriptionPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(DescriptionPage, platform::forms::ContentPage)

    explicit DescriptionPage(std::shared_ptr<ViewModelBase> opener);
    ~DescriptionPage() override;

    const std::shared_ptr<DescriptionViewModel>& ViewModel() const noexcept { return viewModel_; }

private:
    std::shared_ptr<DescriptionViewModel> viewModel_;
};

} // namespace kelo
