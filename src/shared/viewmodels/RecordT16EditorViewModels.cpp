/*
 * Lets the owner change the description or the title of one media item in a modal editor. Both
 * editors share one save path, which stores the item, copies the change into the opener's items
 * and then closes the page. They work on the very item they were given, not on a copy. The
 * description editor therefore writes the new text into the item only when saving, and puts the
 * old text back if the save fails.
 */
#include "shared/viewmodels/RecordT16EditorViewModels.h"

#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/data/facades/IRecordT16Facade.h"
#include "shared/viewmodels/MediaItemActions.h"

#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// Stores the item, lets the caller copy its change into the opener's items
// and closes the editor; a failure keeps the editor open. True when stored.
template <class CopyChange>
Task<bool> StoreAndCloseAsync(ViewModelBase& editor, IRecordT16Facade& facade, platform::forms::INavigation& navigation,
                          MediaModelPtr media, CopyChange copyChange) {
    // The facade and the navigation are captured by reference, so the editor has to stay alive
    // until the save ends; the item and the copy step are held by value.
    auto saving = MediaItemActions::BusyWithErrorAlertAsync(editor, [&facade, &navigation, media, copyChange]() -> Task<> {
        auto updating = facade.UpdateAsync(media, false);
        (void)co_await updating;
        // Comes after the store, so an exception from UpdateAsync skips it and the opener's items
        // never get an unsaved change. It comes before the close, so they are up to date when the
        // page goes.
        copyChange();
        auto popping = navigation.PopModalAsync(true);
        (void)co_await popping;
    }, "saving a media item");
    co_return co_await saving;
}

} // namespace

RecordT16NativeViewModel::RecordT16NativeViewModel(platform::forms::INavigation& navigation,
                                                   std::shared_ptr<IRecordT16Facade> facade,
                                                   std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media)
    : navigation_(navigation), facade_(std::move(facade)), opener_(std::move(opener)) {
    // Must come before LoadDescription, which reads Media_.
    SetMedia(std::move(media));
    LoadDescription();
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT16NativeViewModel, ViewModelBase, KELO_RECORDT16_NATIVE_MEMBERS)

Task<> RecordT16NativeViewModel::SaveAsync(std::optional<std::string> text) {
    if (!Media_) co_return;
    // Holds the item for the whole save: the text is put back into the same object even if Media
    // is set to another one during the wait.
    const auto media = Media_;
    const auto previous = media->Description();
    // Has to precede the store, because UpdateAsync gets the item and not the text. With "Old" in
    // the item and "New" typed, the item holds "New" during the save and "Old" again after a
    // failed one.
    media->SetDescription(text);
    auto saving = StoreAndCloseAsync(*this, *facade_, navigation_, media, [this, media, text] {
        // Works with the key and the text alone, and is skipped when the editor was made without
        // an opener.
        if (opener_) MediaItemActions::CopyDescription(opener_->Items(), media->Id(), text);
    });
    const bool saved = co_await saving;
    // The item is shared with the viewer and the grid: they show only what is stored.
    if (!saved) media->SetDescription(previous);
}

Task<> RecordT16NativeViewModel::CancelAsync() {
    // Clears only the editor's own text. The item needs no undo, as typed text reaches it through
    // SaveAsync alone.
    SetDescription(std::nullopt);
    auto popping = navigation_.PopModalAsync(true);
    (void)co_await popping;
}

RecordT16FormViewModel::RecordT16FormViewModel(platform::forms::INavigation& navigation,
                                               std::shared_ptr<IRecordT16Facade> facade,
                                               std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media)
    : navigation_(navigation), facade_(std::move(facade)), opener_(std::move(opener)) {
    SetMedia(std::move(media));
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT16FormViewModel, ViewModelBase, KELO_RECORDT16_FORM_MEMBERS)

const ViewModelBase::CommandPtr& RecordT16FormViewModel::SaveCommand() {
    return LazyCommand(SaveCommand_, [this] { return SaveAsync(); }, "saving a media name");
}

const ViewModelBase::CommandPtr& RecordT16FormViewModel::CloseCommand() {
    return LazyCommand(CloseCommand_, [this] { return CloseAsync(); }, "closing the media form");
}

Task<> RecordT16FormViewModel::SaveAsync() {
    if (!Media_) co_return;
    // No text is passed, since the form edits Media_ directly and the item already carries the new
    // name.
    auto saving = StoreAndCloseAsync(*this, *facade_, navigation_, Media_, [this] {
        if (opener_) MediaItemActions::CopyTitle(opener_->Items(), *Media_);
    });
    (void)co_await saving;
}

Task<> RecordT16FormViewModel::CloseAsync() {
    auto popping = navigation_.PopModalAsync(true);
    (void)co_await popping;
}

} // namespace kelo
