#pragma once

#include "head/app/ImageCache.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kelo::head {

struct PictureSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The size a picture of the given size gets inside a box: its aspect kept,
// never larger than the picture itself, at least one pixel each way.
PictureSize FitInside(PictureSize picture, PictureSize box);

// A thumbnail of a JPEG or PNG picture fitted inside the box. A JPEG is
// decoded at the smallest of libjpeg-turbo's scales that still covers the
// thumbnail and turned upright by its EXIF orientation; the result is a
// JPEG, or a PNG when the picture has an alpha channel. Null for anything
// that is not a whole, readable JPEG or PNG (a truncated file included),
// and for a picture that would take more memory or work than the picture
// code allows (PictureCodec.h). Safe on any thread.
std::shared_ptr<const CachedImage> MakeThumbnail(std::string_view bytes, PictureSize box);

} // namespace kelo::head
