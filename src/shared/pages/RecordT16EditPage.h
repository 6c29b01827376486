#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "shared/viewmodels/MediaChange.h"

#include <memory>

namespace kelo {

class RecordT16FormViewModel;

// The name form of one media item: the name entry (bound to the item
// itself), Save and the busy row; the close item leaves without storing.
class RecordT16EditPage : public platform::forms::ContentPage {
public:
    RecordT16EditPage(std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media);
    ~RecordT16EditPage() override;

    const std::shared_ptr<RecordT16FormViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::Entry>& NameEntry() const noexcept { return nameEntry_; }
    const std::shared_ptr<platform::forms::Button>& SaveButton() const noexcept { return saveButton_; }

private:
    std::shared_ptr<RecordT16FormViewModel> viewModel_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
    std::shared_ptr<platform::forms::Entry> nameEntry_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
