#pragma once

#include "shared/viewmodels/MediaChange.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::forms {
class INavigation;
}

namespace kelo {

#define KELO_MEDIA_VIEWER_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(bool, ShowsControls)

class IRecordT16Facade;

// What the two media viewers share: a copy of the opener's list (the items
// themselves are shared), the changes made in the viewer, which the opener
// hears of when the viewer closes after at least one, and the delete of an
// item with its files after the owner confirms; deleting the last item
// closes the viewer.
class MediaViewerViewModel : public ViewModelBase,
                             public IMediaItemsHost,
                             public std::enable_shared_from_this<MediaViewerViewModel> {
public:
    MediaCollection& Items() override { return items_; }
    const std::vector<MediaChange>& Changes() const noexcept { return changes_; }

    // Items, the interface's, joins the generated table.
    KELO_VIEW_MODEL(MediaViewerViewModel, ViewModelBase, KELO_MEDIA_VIEWER_MEMBERS)

    platform::async::Task<> CloseAsync();

protected:
    MediaViewerViewModel(std::shared_ptr<IMediaListOwner> opener, std::vector<MediaModelPtr> items,
                         platform::forms::INavigation& navigation, std::shared_ptr<IRecordT16Facade> facade,
                         MediaPageMakers pages);

    // Asks first; then, under the busy flag, deletes the row and the files,
    // takes the item out, records the change and runs removed. A failure
    // shows the generic error alert.
    platform::async::Task<> DeleteItemAsync(MediaModelPtr item, std::function<void()> removed);
    // Shows an editor's page in the sheet of the editors.
    platform::async::Task<> OpenEditorAsync(MediaPageMakers::PagePtr page);

    std::shared_ptr<IMediaListOwner> opener_;
    platform::forms::INavigation& navigation_;
    std::shared_ptr<IRecordT16Facade> facade_;
    MediaCollection items_;
    std::vector<MediaChange> changes_;
    MediaPageMakers pages_;
};

} // namespace kelo
