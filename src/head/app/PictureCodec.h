#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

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

// Sides beyond a 32-bit int are refused before their product is taken.
bool PictureSizeAllowed(std::int64_t width, std::int64_t height);

// A progressive JPEG, or one of several scans, is decoded by keeping every
// coefficient of the frame (two bytes each) and going over them once per
// scan, whatever the scale it is decoded at: a few hundred bytes of header
// can ask for gigabytes, and a few kilobytes of empty scans for minutes.
inline constexpr std::int64_t MaxCoefficientBytes = 256ll << 20;
// The blocks all scans together go over (each 64 coefficients).
inline constexpr std::int64_t MaxScanBlocks = 32'000'000;

// What decoding a JPEG takes, read from its markers alone.
struct JpegCost {
    int Width = 0;
    int Height = 0;
    int Scans = 0;
    bool KeepsCoefficients = false;  // progressive, or more than one scan
    std::int64_t CoefficientBytes = 0;
    std::int64_t ScanBlocks = 0;
};

// The JPEG's cost; none when its markers do not reach a frame and a scan.
std::optional<JpegCost> JpegDecodeCost(std::string_view jpeg);

// Whether a JPEG's size and, when it keeps its coefficients, their memory
// and its scans' work stay within the limits above.
bool JpegDecodeAllowed(std::string_view jpeg);

// The PNG in bytes as a surface; none for data that is no whole PNG, or
// whose header asks for more than MaxPicturePixels (checked before cairo
// allocates anything).
CairoSurface DecodePng(std::string_view bytes);

// The EXIF orientation (1 to 8) a JPEG's bytes carry; 1 when they carry none.
int ExifOrientation(std::string_view jpeg);

// The width and height a JPEG or PNG shows upright (orientations 5 to 8
// swap a JPEG's sides), from its header alone: a file's first bytes up to
// its first scan are enough. None for anything else, or for a size beyond
// MaxPicturePixels.
std::optional<std::pair<int, int>> UprightPictureSize(std::string_view bytes);

// Maps a stored picture onto its upright form of the given width and height
// (in the stored picture's units, swapped for orientations 5 to 8).
cairo_matrix_t UprightMatrix(int orientation, double width, double height);

} // namespace kelo::head
