/*
 * Shows media items as a list of cards and keeps the shown one as an index into items_. Deleting,
 * sharing and editing all start from ShownItem, which turns that index into an item or null. The
 * constructor only remembers the initial item; ShowInitialItem has to be called to move the
 * position to it.
 */
#include "shared/viewmodels/RecordT16ItemListViewModel.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/ThemeStyleMap.h"
#include "shared/viewmodels/MediaItemActions.h"

#include <utility>

namespace kelo {

using platform::async::Task;

RecordT16ItemListViewModel::RecordT16ItemListViewModel(std::shared_ptr<IMediaListOwner> opener,
                                                       std::vector<MediaModelPtr> items, MediaModelPtr initial,
                                                       platform::forms::INavigation& navigation,
                                                       std::shared_ptr<IRecordT16Facade> facade,
                                                       std::function<void()> refreshPage, MediaPageMakers pages)
    : MediaViewerViewModel(std::move(opener), std::move(items), navigation, std::move(facade), std::move(pages)),
      initial_(std::move(initial)),
      refreshPage_(std::move(refreshPage)) {
    SetTextColor(ThemeStyleMap::TextColor());
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT16ItemListViewModel, MediaViewerViewModel, KELO_RECORDT16_ITEM_LIST_MEMBERS)

const ViewModelBase::CommandPtr& RecordT16ItemListViewModel::PositionCommand() {
    return LazyCommand<int>(PositionCommand_, [this](int index) -> Task<> {
        SetPosition(index);
        co_return;
    }, "showing a media card");
}

MediaModelPtr RecordT16ItemListViewModel::ShownItem() const {
    // The negative test comes first because a cast of -1 to size_t would give a huge number. With
    // three items, positions 0 to 2 give an item, while -1 and 3 give null.
    if (Position_ < 0 || static_cast<std::size_t>(Position_) >= items_.Count()) return nullptr;
    return items_[static_cast<std::size_t>(Position_)];
}

void RecordT16ItemListViewModel::ShowInitialItem() {
    int index = -1;
    // Compares keys, not pointers, so another object for the same media also matches. If the
    // second of three items has the key, Position becomes 1; without an initial item the loop
    // never runs and it becomes -1.
    for (std::size_t i = 0; i < items_.Count() && initial_; ++i)
        if (items_[i] && items_[i]->Id() == initial_->Id()) {
            index = static_cast<int>(i);
            break;
        }
    SetPosition(index);
}

Task<> RecordT16ItemListViewModel::DeleteCurrentAsync() {
    // This pointer keeps the item alive during the wait, even once the list has dropped it.
    const auto item = ShownItem();
    if (!item) co_return;
    auto deleting = DeleteItemAsync(item, {});
    co_await deleting;
}

Task<> RecordT16ItemListViewModel::ShareCurrentAsync() {
    const auto item = ShownItem();
    if (!item) co_return;
    auto sharing = MediaItemActions::ShareAsync(item);
    co_await sharing;
}

Task<> RecordT16ItemListViewModel::EditCurrentAsync() {
    const auto item = ShownItem();
    if (!item || !pages_.FormPage) co_return;
    // shared_from_this needs a shared_ptr that already owns this view model, and throws without
    // one.
    auto opening = OpenEditorAsync(pages_.FormPage(shared_from_this(), item));
    co_await opening;
}

} // namespace kelo
