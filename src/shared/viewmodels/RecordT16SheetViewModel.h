#pragma once

#include "platform/core/Event.h"
#include "shared/viewmodels/MediaViewerViewModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {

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

    const std::optional<std::string>& CurrentTitle() const { return currentTitle_; }
    void SetCurrentTitle(std::optional<std::string> value) { SetProperty(currentTitle_, std::move(value), "CurrentTitle"); }
    const MediaModelPtr& CurrentItem() const noexcept { return currentItem_; }
    const CommandPtr& PositionCommand();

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

    static const platform::forms::MemberTable<RecordT16SheetViewModel>& BindableMembers();

private:
    std::optional<std::string> currentTitle_;
    MediaModelPtr currentItem_;
    CommandPtr positionCommand_;
};

} // namespace kelo
