/*
 * Runs the swipe viewer over a shared list of media items, with one of them as the current item.
 * Swiping goes through PositionCommand to SetCurrentIndex, which moves currentItem_ and the title
 * together. Rename and caption change the item, store it through the facade and put the old value
 * back when the store fails. Renames are added to changes_, which RaiseItemsChanged hands to its
 * listeners as the whole list so far.
 */
#include "shared/viewmodels/RecordT16SheetViewModel.h"

#include "platform/forms/MemberTable.h"
#include "shared/data/facades/IRecordT16Facade.h"
#include "shared/viewmodels/MediaItemActions.h"

#include <utility>

namespace kelo {

using platform::async::Task;

RecordT16SheetViewModel::RecordT16SheetViewModel(std::shared_ptr<IMediaListOwner> opener,
                                                 std::vector<MediaModelPtr> items, MediaModelPtr current,
                                                 platform::forms::INavigation& navigation,
                                                 std::shared_ptr<IRecordT16Facade> facade, MediaPageMakers pages)
    : MediaViewerViewModel(std::move(opener), std::move(items), navigation, std::move(facade), std::move(pages)),
      currentItem_(std::move(current)) {}

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT16SheetViewModel, MediaViewerViewModel, KELO_RECORDT16_SHEET_MEMBERS)

const ViewModelBase::CommandPtr& RecordT16SheetViewModel::PositionCommand() {
    return LazyCommand<int>(PositionCommand_, [this](int index) -> Task<> {
        SetCurrentIndex(index);
        co_return;
    }, "showing a photo");
}

void RecordT16SheetViewModel::SetCurrentIndex(int index) {
    // With three items, 0 to 2 are accepted, while -1 and 3 leave the current item and its title
    // as they were.
    if (index < 0 || static_cast<std::size_t>(index) >= items_.Count()) return;
    currentItem_ = items_[static_cast<std::size_t>(index)];
    SetCurrentTitle(currentItem_ ? currentItem_->Name() : std::nullopt);
}

void RecordT16SheetViewModel::RaiseItemsChanged() {
    // Listeners are not called while nothing has changed.
    if (!changes_.empty()) ItemsChanged.Invoke(*this, changes_);
}

Task<> RecordT16SheetViewModel::DeleteCurrentAsync() {
    // The item on screen may have gone already (a second tap on delete).
    const auto item = currentItem_;
    if (!item || !items_.Contains(item)) co_return;
    auto deleting = DeleteItemAsync(item, [this] {
        RaiseItemsChanged();
        ClearCurrentTitle();
    });
    co_await deleting;
}

Task<> RecordT16SheetViewModel::ShareCurrentAsync() {
    if (!currentItem_) co_return;
    auto sharing = MediaItemActions::ShareAsync(currentItem_);
    co_await sharing;
}

Task<> RecordT16SheetViewModel::RenameCurrentAsync(std::optional<std::string> title) {
    const auto item = currentItem_;
    if (!item) co_return;
    const auto previous = item->Name();
    // The title on screen and changes_ are touched only after the update has succeeded, so a
    // failure needs just the item's own name put back.
    auto renaming = MediaItemActions::BusyWithErrorAlertAsync(*this, [this, item, title]() -> Task<> {
        item->SetName(title);
        auto updating = facade_->UpdateAsync(item, false);
        (void)co_await updating;
        MediaItemActions::CopyTitle(items_, *item);
        SetCurrentTitle(item->Name());
        changes_.push_back({item->Id(), MediaChange::Renamed});
        RaiseItemsChanged();
    }, "renaming a media item");
    const bool renamed = co_await renaming;
    // A name that was not stored is not shown.
    if (!renamed) item->SetName(previous);
}

Task<bool> RecordT16SheetViewModel::SaveCaptionAsync(std::optional<std::string> text) {
    // Held locally so that a swipe during the store cannot redirect the rollback to another item.
    const auto item = currentItem_;
    if (!item) co_return false;
    const auto previous = item->Description();
    item->SetDescription(text);
    auto saving = MediaItemActions::BusyWithErrorAlertAsync(*this, [this, item, text]() -> Task<> {
        auto updating = facade_->UpdateAsync(item, false);
        (void)co_await updating;
        // A caption is copied into the items but adds no entry to changes_, unlike a rename.
        MediaItemActions::CopyDescription(items_, item->Id(), text);
    }, "saving a caption");
    const bool saved = co_await saving;
    if (!saved) item->SetDescription(previous);
    co_return saved;
}

Task<> RecordT16SheetViewModel::EditDescriptionAsync() {
    // Without a maker for the page, or without a current item, the call does nothing.
    if (!pages_.DescriptionPage || !currentItem_) co_return;
    auto opening = OpenEditorAsync(pages_.DescriptionPage(shared_from_this(), currentItem_));
    co_await opening;
}

} // namespace kelo
