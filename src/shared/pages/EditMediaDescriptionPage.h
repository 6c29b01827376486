#pragma once

#include "platform/forms/Page.h"
#include "shared/viewmodels/MediaChange.h"

#include <memory>

namespace kelo {

class RecordT16NativeViewModel;

// The caption editor of one media item. The page itself shows nothing: the
// head draws the text area and the cancel and save items from its view model.
class EditMediaDescriptionPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(EditMediaDescriptionPage, platform::forms::ContentPage)

    EditMediaDescriptionPage(std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media);
    ~EditMediaDescriptionPage() override;

    const std::shared_ptr<RecordT16NativeViewModel>& ViewModel() const noexcept { return viewModel_; }

private:
    std::shared_ptr<RecordT16NativeViewModel> viewModel_;
};

} // namespace kelo
