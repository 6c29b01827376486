#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace kelo::head {

// What the head's picture code shares: the cairo surface it decodes into,
// the size it refuses, PNG read from memory and a JPEG's EXIF orientation.

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

// A picture this large is refused rather than decoded (a few bytes of
// header can ask for gigabytes).
inline constexpr std::int64_t MaxPicturePixels = 100'000'000;

bool PictureSizeAllowed(std::int64_t width, std::int64_t height);

// The PNG in bytes as a surface; none for data that is no whole PNG, or
// whose header asks for more than MaxPicturePixels (checked before cairo
// allocates anything).
CairoSurface DecodePng(std::string_view bytes);

// The EXIF orientation (1 to 8) a JPEG's bytes carry; 1 when they carry none.
int ExifOrientation(std::string_view jpeg);

// Maps a stored picture onto its upright form of the given width and height
// (in the stored picture's units, swapped for orientations 5 to 8).
cairo_matrix_t UprightMatrix(int orientation, double width, double height);

} // namespace kelo::head
