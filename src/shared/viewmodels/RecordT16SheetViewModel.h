#pragma once

#include "platform/core/Event.h"
#include "shared/viewmodels/MediaViewerViewModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

#define KELO_RECORDT16_SHEET_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::optional<std::string>, CurrentTitle)                                           \
    COMMAND(PositionCommand)

// The swipe viewer of media items: the item on screen and its title, and
// the operations on it: rename, caption, share, delete. Its deletions and
// renames reach the opener when it closes.
//
// Made with make_shared: the caption editor it opens writes into its items.
class RecordT16SheetViewModel final : public MediaViewerViewModel {
public:
    RecordT16SheetViewModel(std::shared_ptr<IMediaListOwner> opener, std::vector<MediaModelPtr> items,
                            MediaModelPtr current, platform::forms::INavigation& navigation,
                            std::shared_ptr<IRecordT16Facade> facade, MediaPageMakers pages = {});

    // Raised after every deletion and rename with every change so far.
    platform::core::Event<RecordT16SheetViewModel&, const std::vector<MediaChange>&> ItemsChanged;

    KELO_VIEW_MODEL(RecordT16SheetViewModel, MediaViewerViewModel, KELO_RECORDT16_SHEET_MEMBERS)

    const MediaModelPtr& CurrentItem() const noexcept { return currentItem_; }

    // Makes the item at the index current; an index outside the items is ignored.
    void SetCurrentIndex(int index);
    void ClearCurrentTitle() { SetCurrentTitle(std::nullopt); }
    void RaiseItemsChanged();

    // Asks first; deletes the row and its files and takes the item out.
    platform::async::Task<> DeleteCurrentAsync();
    platform::async::Task<> ShareCurrentAsync();
    platform::async::Task<> RenameCurrentAsync(std::optional<std::string> title);
    platform::async::Task<> EditDescriptionAsync();
    // Stores the text as the current item's caption, in the items too. A
    // failure is answered with the error alert and keeps the old caption;
    // false then.
    platform::async::Task<bool> SaveCaptionAsync(std::optional<std::string> text);

private:
    MediaModelPtr currentItem_;
};

} // namespace kelo
