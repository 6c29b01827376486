/*
 * Works on its own list of media items and notes each delete, so that the opener hears of them
 * together when the viewer closes. A delete asks first, then runs as one piece of work under the
 * busy flag: the store comes first, the list and the note follow. Once the list is empty, the same
 * work goes on to close the viewer.
 */
#include "shared/viewmodels/MediaViewerViewModel.h"

#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/MediaItemActions.h"

#include <utility>

namespace kelo {

using platform::async::Task;

MediaViewerViewModel::MediaViewerViewModel(std::shared_ptr<IMediaListOwner> opener, std::vector<MediaModelPtr> items,
                                           platform::forms::INavigation& navigation,
                                           std::shared_ptr<IRecordT16Facade> facade, MediaPageMakers pages)
    : opener_(std::move(opener)),
      navigation_(navigation),
      facade_(std::move(facade)),
      items_(std::move(items)),
      pages_(std::move(pages)) {
    ShowsControls_ = true;
}

const platform::forms::MemberTable<MediaViewerViewModel>& MediaViewerViewModel::BindableMembers() {
    using Self = MediaViewerViewModel;
    static const auto members = KELO_VIEW_MODEL_TABLE(Self, ViewModelBase, KELO_MEDIA_VIEWER_MEMBERS)
                                    .ReadOnly("Items", [](Self& self) -> MediaCollection& { return self.items_; });
    return members;
}

Task<> MediaViewerViewModel::CloseAsync() {
    // Told before the pop, so the opener has the changes even if the pop fails; without changes or
    // without an opener nobody is called.
    if (!changes_.empty() && opener_) opener_->OnMediaChanged(changes_);
    auto popping = navigation_.PopModalAsync(true);
    (void)co_await popping;
}

Task<> MediaViewerViewModel::DeleteItemAsync(MediaModelPtr item, std::function<void()> removed) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::MediaDeleteQuestion());
    const bool confirmed = co_await asking;
    if (!confirmed) co_return;
    auto deleting = MediaItemActions::BusyWithErrorAlertAsync(*this, [this, item, removed]() -> Task<> {
        auto removing = MediaItemActions::DeleteRowAndFilesAsync(*facade_, item);
        co_await removing;
        // Reached only once the delete above has succeeded: a failure there skips the rest, so the
        // item stays listed and no change is noted.
        items_.Remove(item);
        changes_.push_back({item->Id(), MediaChange::Deleted});
        // Runs before the check for an empty list, so the last item gets its callback too, before
        // the viewer closes.
        if (removed) removed();
        if (items_.Empty()) {
            auto closing = CloseAsync();
            co_await closing;
        }
    }, "deleting a media item");
    co_await deleting;
}

Task<> MediaViewerViewModel::OpenEditorAsync(MediaPageMakers::PagePtr page) {
    if (!page) co_return;
    auto pushing = navigation_.PushModalAsync(std::make_shared<SheetContainerPage>(std::move(page), 4, 3), true);
    co_await pushing;
}

} // namespace kelo
