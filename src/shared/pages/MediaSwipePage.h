#pragma once

#include "platform/forms/Page.h"
#include "shared/viewmodels/MediaChange.h"

#include <memory>
#include <vector>

namespace kelo {

class RecordT16SheetViewModel;

// The swipe viewer of media items, shown in a sheet over the page that
// opened it: its title is the item on screen; the head draws the strip of
// items and the toolbar of actions. The close item closes it through its
// view model, which tells the opener what changed.
class MediaSwipePage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(MediaSwipePage, platform::forms::ContentPage)

    MediaSwipePage(std::vector<MediaModelPtr> items, MediaModelPtr current, std::shared_ptr<IMediaListOwner> opener);
    ~MediaSwipePage() override;

    const std::shared_ptr<RecordT16SheetViewModel>& ViewModel() const noexcept { return viewModel_; }

private:
    std::shared_ptr<RecordT16SheetViewModel> viewModel_;
};

} // namespace kelo
