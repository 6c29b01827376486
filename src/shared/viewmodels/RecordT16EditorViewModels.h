#pragma once

#include "shared/viewmodels/MediaChange.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
}

namespace kelo {

class IRecordT16Facade;

#define KELO_RECORDT16_NATIVE_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(MediaModelPtr, Media)                                                                \
    NOTIFYING(std::optional<std::string>, Description)

#define KELO_RECORDT16_FORM_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(MediaModelPtr, Media)                                                              \
    COMMAND(SaveCommand)                                                                         \
    COMMAND(CloseCommand)

// The caption editor of one media item, opened by the swipe viewer: the
// head's text view starts from Description and saves through SaveAsync. A
// save stores the caption, copies it into the viewer's items and closes;
// a failure keeps the editor open and says so.
class RecordT16NativeViewModel final : public ViewModelBase {
public:
    RecordT16NativeViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IRecordT16Facade> facade,
                             std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media);

    KELO_VIEW_MODEL(RecordT16NativeViewModel, ViewModelBase, KELO_RECORDT16_NATIVE_MEMBERS)

    void LoadDescription() { SetDescription(Media_ ? Media_->Description() : std::nullopt); }
    platform::async::Task<> SaveAsync(std::optional<std::string> text);
    platform::async::Task<> CancelAsync();

private:
    platform::forms::INavigation& navigation_;
    std::shared_ptr<IRecordT16Facade> facade_;
    std::shared_ptr<IMediaItemsHost> opener_;
};

// The name form of one media item: the form binds the item itself; a save
// stores it, copies the name into the opener's items and closes.
class RecordT16FormViewModel final : public ViewModelBase {
public:
    RecordT16FormViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IRecordT16Facade> facade,
                           std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media);

    KELO_VIEW_MODEL(RecordT16FormViewModel, ViewModelBase, KELO_RECORDT16_FORM_MEMBERS)

    platform::async::Task<> SaveAsync();
    platform::async::Task<> CloseAsync();

private:
    platform::forms::INavigation& navigation_;
    std::shared_ptr<IRecordT16Facade> facade_;
    std::shared_ptr<IMediaItemsHost> opener_;
};

} // namespace kelo
