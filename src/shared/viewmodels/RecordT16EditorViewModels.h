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

// The caption editor of one media item, opened by the swipe viewer: the
// head's text view starts from Description and saves through SaveAsync. A
// save stores the caption, copies it into the viewer's items and closes;
// a failure keeps the editor open and says so.
class RecordT16NativeViewModel final : public ViewModelBase {
public:
    RecordT16NativeViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IRecordT16Facade> facade,
                             std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media);

    const MediaModelPtr& Media() const { return media_; }
    void SetMedia(MediaModelPtr value) { SetProperty(media_, std::move(value), "Media"); }
    const std::optional<std::string>& Description() const { return description_; }
    void SetDescription(std::optional<std::string> value) { SetProperty(description_, std::move(value), "Description"); }

    void LoadDescription() { SetDescription(media_ ? media_->Description() : std::nullopt); }
    platform::async::Task<> SaveAsync(std::optional<std::string> text);
    platform::async::Task<> CancelAsync();

    static const platform::forms::MemberTable<RecordT16NativeViewModel>& BindableMembers();

private:
    platform::forms::INavigation& navigation_;
    std::shared_ptr<IRecordT16Facade> facade_;
    std::shared_ptr<IMediaItemsHost> opener_;
    MediaModelPtr media_;
    std::optional<std::string> description_;
};

// The name form of one media item: the form binds the item itself; a save
// stores it, copies the name into the opener's items and closes.
class RecordT16FormViewModel final : public ViewModelBase {
public:
    RecordT16FormViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IRecordT16Facade> facade,
                           std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media);

    const MediaModelPtr& Media() const { return media_; }
    void SetMedia(MediaModelPtr value) { SetProperty(media_, std::move(value), "Media"); }
    const CommandPtr& SaveCommand();
    const CommandPtr& CloseCommand();

    platform::async::Task<> SaveAsync();
    platform::async::Task<> CloseAsync();

    static const platform::forms::MemberTable<RecordT16FormViewModel>& BindableMembers();

private:
    platform::forms::INavigation& navigation_;
    std::shared_ptr<IRecordT16Facade> facade_;
    std::shared_ptr<IMediaItemsHost> opener_;
    MediaModelPtr media_;
    CommandPtr saveCommand_;
    CommandPtr closeCommand_;
};

} // namespace kelo
