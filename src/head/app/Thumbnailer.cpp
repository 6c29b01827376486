/*
 * Turns the bytes of a JPEG or PNG into a small encoded picture. The leading bytes choose the
 * decoder, which returns the pixels as stored together with the orientation and the upright size
 * to reach. Unless the pixels already have that form, Scaled draws them turned and resized in one
 * pass. The surface's format carries the last decision: RGB24 goes out as JPEG, anything else as
 * PNG. Failures travel as null surfaces or null images, and the owning pointers free what was made
 * on the way.
 */
#include "head/app/Thumbnailer.h"

#include "head/app/PictureCodec.h"

#include <cairo.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace kelo::head {

namespace {

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using TurboHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

constexpr int ThumbnailQuality = 85;

// cairo's RGB24 is a native-endian 32-bit xRGB word.
constexpr int CairoPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

const unsigned char* Bytes(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

// Bytes shorter than the prefix simply compare unequal, since substr stops at their end.
bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// One compressor for each thread that makes thumbnails. A decompressor is
// made for each picture: one that failed on a damaged file keeps state that
// makes it refuse the next, whole picture.
tjhandle Compressor() {
    // Being thread_local, it is built at a thread's first use and destroyed when that thread ends,
    // so no lock is needed around compressing.
    thread_local const TurboHandle handle(tjInitCompress(), tjDestroy);
    return handle.get();
}

CairoSurface NewSurface(cairo_format_t format, int width, int height) {
    CairoSurface surface(cairo_image_surface_create(format, width, height));
    // cairo reports a failed creation through the surface's status, not by a null pointer; the
    // reset lets callers test for null alone.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
    return surface;
}

// The smallest of libjpeg-turbo's scales at which the picture still covers
// the wanted size (the picture itself when none is smaller).
tjscalingfactor CoveringScale(PictureSize picture, PictureSize wanted) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    // For a picture of 4000 by 3000 and a wanted size of 300 by 225, 1/8 gives 500 by 375, which
    // still covers it and has the fewest pixels. The start at 1/1 stands when no factor covers
    // with fewer.
    tjscalingfactor best{1, 1};
    std::int64_t bestPixels = std::int64_t{picture.Width} * picture.Height;
    for (int i = 0; factors && i < count; ++i) {
        const auto factor = factors[i];
        // Factors above 1 would only enlarge the picture.
        if (factor.num > factor.denom) continue;
        const int width = TJSCALED(picture.Width, factor);
        const int height = TJSCALED(picture.Height, factor);
        const std::int64_t pixels = std::int64_t{width} * height;
        if (width >= wanted.Width && height >= wanted.Height && pixels < bestPixels) {
            best = factor;
            bestPixels = pixels;
        }
    }
    return best;
}

// The picture as it is stored and its EXIF orientation.
struct Decoded {
    CairoSurface Pixels{};
    int Orientation = 1;
    PictureSize Shown; // the thumbnail's size, upright
};

Decoded DecodeJpeg(std::string_view bytes, PictureSize box) {
    Decoded decoded;
    if (!JpegDecodeAllowed(bytes)) return decoded;
    const TurboHandle owned(tjInitDecompress(), tjDestroy);
    tjhandle handle = owned.get();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    // The order matters: the header is read only with a valid handle, and the size is checked only
    // once the header has filled it in, before a surface of that size is allocated.
    if (!handle
        || tjDecompressHeader3(handle, Bytes(bytes), bytes.size(), &width, &height, &subsampling, &colorspace) != 0
        || !PictureSizeAllowed(width, height))
        return decoded;
    decoded.Orientation = ExifOrientation(bytes);
    const bool turned = decoded.Orientation >= 5; // stored on its side
    // Orientations 5 to 8 swap the sides. A picture stored as 4000 by 3000 with orientation 6
    // shows as 3000 by 4000, so a 300 by 300 box gives Shown 225 by 300, and stored is 300 by 225
    // to compare with the undecoded sides.
    decoded.Shown = FitInside(turned ? PictureSize{height, width} : PictureSize{width, height}, box);
    const PictureSize stored = turned ? PictureSize{decoded.Shown.Height, decoded.Shown.Width} : decoded.Shown;

    const auto scale = CoveringScale({width, height}, stored);
    auto surface = NewSurface(CAIRO_FORMAT_RGB24, TJSCALED(width, scale), TJSCALED(height, scale));
    if (!surface) return decoded;
    // Writing to a surface's memory directly needs a flush before and a mark_dirty after, or cairo
    // may work from stale content.
    cairo_surface_flush(surface.get());
    // A warning (a truncated file among them) fails at once: half a picture
    // is no thumbnail, and a damaged file is not worth decoding on.
    if (tjDecompress2(handle, Bytes(bytes), bytes.size(), cairo_image_surface_get_data(surface.get()),
                      cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_stride(surface.get()),
                      cairo_image_surface_get_height(surface.get()), CairoPixelFormat,
                      TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING)
        != 0)
        return decoded;
    cairo_surface_mark_dirty(surface.get());
    decoded.Pixels = std::move(surface);
    return decoded;
}

// A PNG is decoded at full size and left to Scaled to shrink; its orientation stays 1.
Decoded DecodePng(std::string_view bytes, PictureSize box) {
    Decoded decoded;
    // Qualified because the function being defined here hides the codec's one-argument function of
    // the same name.
    CairoSurface surface = kelo::head::DecodePng(bytes);
    if (!surface) return decoded;
    decoded.Shown = FitInside({cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get())},
                              box);
    decoded.Pixels = std::move(surface);
    return decoded;
}

// Needs decoded.Pixels to be set. The target has the upright size, while the scale is worked out
// on the stored sides, before the turn.
CairoSurface Scaled(const Decoded& decoded) {
    cairo_surface_t* source = decoded.Pixels.get();
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    const bool turned = decoded.Orientation >= 5;
    const PictureSize stored = turned ? PictureSize{decoded.Shown.Height, decoded.Shown.Width} : decoded.Shown;
    // The format is kept because MakeThumbnail picks the encoder by it; an RGB24 source must not
    // come out with an alpha channel.
    const cairo_format_t format =
        cairo_image_surface_get_format(source) == CAIRO_FORMAT_RGB24 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;

    auto target = NewSurface(format, decoded.Shown.Width, decoded.Shown.Height);
    if (!target) return target;
    const Context cr(cairo_create(target.get()), cairo_destroy);
    const cairo_matrix_t upright = UprightMatrix(decoded.Orientation, decoded.Shown.Width, decoded.Shown.Height);
    // cairo applies the transformation added last to the coordinates first: the source is scaled
    // to its stored size, then turned upright. Swapped, a turned picture would be stretched along
    // the wrong sides.
    cairo_transform(cr.get(), &upright);
    cairo_scale(cr.get(), static_cast<double>(stored.Width) / width, static_cast<double>(stored.Height) / height);
    cairo_set_source_surface(cr.get(), source, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr.get());
    // The decoder's scales leave at most a halving to do for all but the
    // smallest thumbnails, which bilinear filtering does without aliasing and
    // at a fraction of the cost of cairo's convolution.
    const bool halvingAtMost = stored.Width * 2 >= width && stored.Height * 2 >= height;
    cairo_pattern_set_filter(pattern, halvingAtMost ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD); // no dark seam along the edges
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) target.reset();
    else cairo_surface_flush(target.get());
    return target;
}

std::shared_ptr<const CachedImage> EncodeJpeg(cairo_surface_t* surface) {
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjhandle handle = Compressor();
    const int failed = !handle
                       || tjCompress2(handle, cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                                      cairo_image_surface_get_stride(surface), cairo_image_surface_get_height(surface),
                                      CairoPixelFormat, &out, &size, TJSAMP_420, ThumbnailQuality, 0);
    // With a null buffer the library allocates the output itself, and tjFree must release it.
    // Taking ownership before the failure check frees it on both paths.
    const std::unique_ptr<unsigned char, decltype(&tjFree)> owned(out, tjFree);
    if (failed) return nullptr;
    return std::make_shared<const CachedImage>(CachedImage{"image/jpeg", std::string(reinterpret_cast<char*>(out), size)});
}

std::shared_ptr<const CachedImage> EncodePng(cairo_surface_t* surface) {
    std::string bytes;
    const auto status = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    if (status != CAIRO_STATUS_SUCCESS) return nullptr;
    return std::make_shared<const CachedImage>(CachedImage{"image/png", std::move(bytes)});
}

} // namespace

PictureSize FitInside(PictureSize picture, PictureSize box) {
    if (picture.Width <= 0 || picture.Height <= 0 || box.Width <= 0 || box.Height <= 0) return {};
    // The 1.0 keeps a small picture from growing. A picture of 4000 by 10 in a 100 by 100 box gets
    // the scale 0.025: the width becomes 100, and the height of 0.25 rounds to 0 and is raised to
    // 1.
    const double scale = std::min({1.0, static_cast<double>(box.Width) / picture.Width,
                                   static_cast<double>(box.Height) / picture.Height});
    const auto side = [&](int length, int bound) {
        // With the sides checked above to be positive, the upper bound is at least 1, as clamp
        // requires.
        return std::clamp(static_cast<int>(std::lround(length * scale)), 1, std::min(length, bound));
    };
    return {side(picture.Width, box.Width), side(picture.Height, box.Height)};
}

std::shared_ptr<const CachedImage> MakeThumbnail(std::string_view bytes, PictureSize box) {
    if (box.Width <= 0 || box.Height <= 0) return nullptr;
    Decoded decoded;
    // The content decides, not a file name; with neither signature Pixels stays null.
    if (StartsWith(bytes, "\xFF\xD8\xFF")) decoded = DecodeJpeg(bytes, box);
    else if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) decoded = DecodePng(bytes, box);
    if (!decoded.Pixels) return nullptr;

    // Declared out here so that the surface thumbnail points to lives until it is encoded.
    CairoSurface scaled(nullptr);
    cairo_surface_t* thumbnail = decoded.Pixels.get();
    // Pixels already upright and of the right size are encoded as they are, without a drawing
    // pass.
    const bool asDecoded = decoded.Orientation == 1 && cairo_image_surface_get_width(thumbnail) == decoded.Shown.Width
                           && cairo_image_surface_get_height(thumbnail) == decoded.Shown.Height;
    if (!asDecoded) {
        scaled = Scaled(decoded);
        if (!scaled) return nullptr;
        thumbnail = scaled.get();
    }
    return cairo_image_surface_get_format(thumbnail) == CAIRO_FORMAT_RGB24 ? EncodeJpeg(thumbnail)
                                                                           : EncodePng(thumbnail);
}

} // namespace kelo::head
