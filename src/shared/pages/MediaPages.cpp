/*
 * Builds the functions through which the media view models open the swipe viewer, the description
 * editor and the record form, so that the view models need not name the page classes.
 */
#include "shared/pages/MediaPages.h"

#include "shared/pages/EditMediaDescriptionPage.h"
#include "shared/pages/MediaSwipePage.h"
#include "shared/pages/RecordT16EditPage.h"

#include <memory>
#include <utility>

namespace kelo {

MediaPageMakers MediaPageMakersForPages() {
    MediaPageMakers makers;
    // These makers are lambdas because PageOver forwards one argument, and the media pages take
    // two or three.
    makers.SwipePage = [](std::vector<MediaModelPtr> items, MediaModelPtr current,
                          std::shared_ptr<IMediaListOwner> opener) -> MediaPageMakers::PagePtr {
        return std::make_shared<MediaSwipePage>(std::move(items), std::move(current), std::move(opener));
    };
    makers.DescriptionPage = [](std::shared_ptr<IMediaItemsHost> opener,
                                MediaModelPtr media) -> MediaPageMakers::PagePtr {
        return std::make_shared<EditMediaDescriptionPage>(std::move(opener), std::move(media));
    };
    makers.FormPage = [](std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media) -> MediaPageMakers::PagePtr {
        return std::make_shared<RecordT16EditPage>(std::move(opener), std::move(media));
    };
    return makers;
}

} // namespace kelo
