#pragma once

#include "platform/core/Color.h"
#include "shared/viewmodels/MediaViewerViewModel.h"

#include <functional>
#include <memory>
#include <vector>

namespace kelo {

#define KELO_RECORDT16_ITEM_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(int, Position)                                                                          \
    NOTIFYING(platform::core::Color, TextColor)                                                       \
    COMMAND(PositionCommand)

// The card list of media items: the viewer of the swipe view model's kind
// whose visible item is Items[Position], with the name form as its editor.
// Position is -1 while no item is shown (the first item has gone); then
// every operation on the shown item does nothing. TextColor colours the
// date and caption of the cards: the theme's, or the full-screen ground
// that hides them.
//
// Made with make_shared: the name form writes into its items.
class RecordT16ItemListViewModel final : public MediaViewerViewModel {
public:
    RecordT16ItemListViewModel(std::shared_ptr<IMediaListOwner> opener, std::vector<MediaModelPtr> items,
                               MediaModelPtr initial, platform::forms::INavigation& navigation,
                               std::shared_ptr<IRecordT16Facade> facade, std::function<void()> refreshPage = {},
                               MediaPageMakers pages = {});

    KELO_VIEW_MODEL(RecordT16ItemListViewModel, MediaViewerViewModel, KELO_RECORDT16_ITEM_LIST_MEMBERS)

    // The item shown now; null while Position lies outside Items.
    MediaModelPtr ShownItem() const;
    void ShowInitialItem();
    void RefreshPage() {
        if (refreshPage_) refreshPage_();
    }

    platform::async::Task<> DeleteCurrentAsync();
    platform::async::Task<> ShareCurrentAsync();
    platform::async::Task<> EditCurrentAsync();

private:
    MediaModelPtr initial_;
    std::function<void()> refreshPage_;
};

} // namespace kelo
