#pragma once

#include "platform/core/Guid.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/RecordT16Model.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::forms {
class Page;
}

namespace kelo {

// One change a media viewer made to an item of the list that opened it.
struct MediaChange {
    static constexpr int Deleted = 1;
    static constexpr int Renamed = 2;

    platform::core::Guid Id;
    int Kind = 0;

    friend bool operator==(const MediaChange&, const MediaChange&) = default;
};

using MediaModelPtr = std::shared_ptr<RecordT16Model>;
using MediaCollection = platform::core::RangeObservableCollection<MediaModelPtr>;

// The list that opens a media viewer: it hears of the viewer's changes when
// the viewer closes after at least one.
class IMediaListOwner {
public:
    virtual ~IMediaListOwner() = default;
    virtual void OnMediaChanged(const std::vector<MediaChange>& changes) = 0;
};

// A viewer whose items an editor it opens writes its change into, so the
// viewer shows the change without a reload.
class IMediaItemsHost {
public:
    virtual ~IMediaItemsHost() = default;
    virtual MediaCollection& Items() = 0;
};

// The media pages, made by the page layer (the view models cannot name
// pages). An empty maker opens nothing.
struct MediaPageMakers {
    using PagePtr = std::shared_ptr<platform::forms::Page>;

    // The swipe viewer over the items, at the item, reporting to the owner.
    std::function<PagePtr(std::vector<MediaModelPtr> items, MediaModelPtr current,
                          std::shared_ptr<IMediaListOwner> opener)>
        SwipePage;
    // The caption editor of the viewer's item.
    std::function<PagePtr(std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media)> DescriptionPage;
    // The name form of the viewer's item.
    std::function<PagePtr(std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media)> FormPage;
};

} // namespace kelo
