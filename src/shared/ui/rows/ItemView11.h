#pragma once

#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"

#include <memory>

namespace kelo {

// A record's picture in a list row, shown at its requested size: the head
// fetches a copy scaled to that box (times the screen's scale), never the
// whole photo.
class PhotoThumbnail : public platform::forms::Image {
public:
    KELO_ELEMENT_KIND(PhotoThumbnail, platform::forms::Image)
};

// The row of a vehicle's photo list, over a VehiclePhotoModel: a marker dot
// while the photo is the vehicle's main photo (Flag1), then the photo from
// its path (ExtraText1) in a frame with rounded corners, filled and cropped.
// The picture is 250 x 250 on a phone and 400 x 600 on a tablet, taken from
// the idiom when the row is built.
class ItemView11 : public platform::forms::ContentView {
public:
    ItemView11();

    const std::shared_ptr<PhotoThumbnail>& Thumbnail() const noexcept { return thumbnail_; }

private:
    std::shared_ptr<PhotoThumbnail> thumbnail_;
};

} // namespace kelo
