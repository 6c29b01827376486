/*
 * Works out what decoding a picture would take before pixel memory is allocated, decodes PNG data
 * into a cairo surface and handles EXIF orientation. JpegDecodeCost walks a JPEG's markers without
 * decoding; JpegDecodeAllowed holds its result to the limits, and UprightPictureSize takes the
 * sides from it. DecodePng checks the header's sides before it calls cairo. The functions share no
 * state, and UprightMatrix takes an orientation such as ExifOrientation returns.
 */
#include "head/app/PictureCodec.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <tuple>
#include <vector>

namespace kelo::head {

namespace {

// The cast matters where char is signed: 0xFF would otherwise turn into a huge unsigned value and
// match no marker.
unsigned JpegByte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Big-endian, so 0x01 0x2C gives 300. The caller makes sure that at + 1 is still inside the data.
unsigned JpegWord(std::string_view bytes, std::size_t at) { return JpegByte(bytes, at) << 8 | JpegByte(bytes, at + 1); }

// SOF0 to SOF15 but DHT, JPG and DAC, which share the range.
bool IsFrameMarker(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsProgressiveFrame(unsigned marker) { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }

struct FrameComponent {
    unsigned Id = 0;
    std::int64_t Blocks = 0; // as the decoder's coefficient buffer holds them
};

// The components of a frame segment, with their blocks; empty when the
// segment is not a frame the decoder takes.
std::vector<FrameComponent> FrameComponents(std::string_view frame, JpegCost& cost) {
    std::vector<FrameComponent> components;
    // Six bytes hold the precision, height, width and component count; three bytes per component
    // follow: its id, sampling factors and table number. A side of zero passes here and is refused
    // by PictureSizeAllowed.
    if (frame.size() < 6) return components;
    cost.Height = static_cast<int>(JpegWord(frame, 1));
    cost.Width = static_cast<int>(JpegWord(frame, 3));
    const std::size_t count = JpegByte(frame, 5);
    if (count == 0 || frame.size() < 6 + 3 * count) return components;
    unsigned maxH = 1;
    unsigned maxV = 1;
    for (std::size_t i = 0; i < count; ++i) {
        // The high four bits are the horizontal factor, the low four the vertical one: 0x21 means
        // 2 and 1. Factors outside 1 to 4 void the frame, which also keeps the divisions below
        // from dividing by zero.
        const unsigned sampling = JpegByte(frame, 6 + 3 * i + 1);
        if (sampling >> 4 < 1 || sampling >> 4 > 4 || (sampling & 15) < 1 || (sampling & 15) > 4) return {};
        maxH = std::max(maxH, sampling >> 4);
        maxV = std::max(maxV, sampling & 15);
    }
    // Rounds up twice: to the 8-sample blocks that cover the component's share of the side, then
    // to a multiple of its factor. For a side of 100 and a largest factor of 2, factor 2 gives 13
    // and then 14 blocks, factor 1 gives 7.
    const auto blocksAlong = [](std::int64_t side, std::int64_t factor, std::int64_t maxFactor) {
        const std::int64_t blocks = (side * factor + maxFactor * 8 - 1) / (maxFactor * 8);
        return (blocks + factor - 1) / factor * factor; // whole MCUs
    };
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned sampling = JpegByte(frame, 6 + 3 * i + 1);
        components.push_back({JpegByte(frame, 6 + 3 * i),
                              blocksAlong(cost.Width, sampling >> 4, maxH) * blocksAlong(cost.Height, sampling & 15, maxV)});
        // A block is 64 coefficients of two bytes, 128 in all. A 100 by 100 picture with factors
        // 2x2, 1x1 and 1x1 has 196 + 49 + 49 = 294 blocks, so 37,632 bytes.
        cost.CoefficientBytes += components.back().Blocks * 64 * 2;
    }
    return components;
}

// Where the entropy-coded data that starts at `at` ends: at the 0xFF of the
// next marker (neither a stuffed 0xFF 0x00 nor a restart marker).
std::size_t EndOfScanData(std::string_view jpeg, std::size_t at) {
    while (at < jpeg.size()) {
        if (JpegByte(jpeg, at) != 0xFF) {
            ++at;
            continue;
        }
        std::size_t next = at + 1;
        while (next < jpeg.size() && JpegByte(jpeg, next) == 0xFF) ++next;
        // The data ends in 0xFF with no code after it; returning the size ends the caller's loop
        // too.
        if (next == jpeg.size()) return next;
        const unsigned code = JpegByte(jpeg, next);
        // Returns the last 0xFF before the code, because the caller expects to stand on a 0xFF
        // again. FF 00 and FF D0 are passed over, FF D9 ends the scan.
        if (code != 0x00 && (code < 0xD0 || code > 0xD7)) return next - 1;
        at = next + 1;
    }
    return at;
}

// A PNG's width and height: after the signature, the IHDR chunk's length,
// "IHDR", width and height (big-endian). None for data without that chunk.
std::optional<std::pair<std::int64_t, std::int64_t>> PngSides(std::string_view bytes) {
    // The signature is not looked at here: UprightPictureSize tests it itself and DecodePng leaves
    // it to cairo.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const auto word = [&](std::size_t at) {
        std::int64_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return std::pair{word(16), word(20)};
}

} // namespace

bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    // With both sides within 32 bits the product stays below 2^62, so it cannot overflow. 20,000
    // by 5,000 is exactly at the limit and passes.
    return width > 0 && height > 0 && width <= INT32_MAX && height <= INT32_MAX && width * height <= MaxPicturePixels;
}

std::optional<JpegCost> JpegDecodeCost(std::string_view jpeg) {
    if (!jpeg.starts_with("\xFF\xD8")) return std::nullopt;
    JpegCost cost;
    std::vector<FrameComponent> components;
    bool progressive = false;
    std::size_t at = 2;
    while (at < jpeg.size()) {
        // Anything but a marker here makes the decoder warn, which fails the picture.
        if (JpegByte(jpeg, at) != 0xFF) return std::nullopt;
        while (at < jpeg.size() && JpegByte(jpeg, at) == 0xFF) ++at;
        if (at == jpeg.size()) break;
        const unsigned marker = JpegByte(jpeg, at++);
        if (marker == 0xD9) break; // the end of the picture
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue; // markers without a segment
        if (marker == 0x00 || marker == 0xD8 || at + 2 > jpeg.size()) return std::nullopt;
        // The length counts its own two bytes, so less than 2 is invalid and a length of 17 leaves
        // a segment of 15.
        const std::size_t length = JpegWord(jpeg, at);
        if (length < 2 || at + length > jpeg.size()) break; // cut off: what came before counts
        const std::string_view segment = jpeg.substr(at + 2, length - 2);
        at += length;
        if (IsFrameMarker(marker)) {
            if (!components.empty()) return std::nullopt; // the decoder takes one frame
            components = FrameComponents(segment, cost);
            if (components.empty()) return std::nullopt;
            progressive = IsProgressiveFrame(marker);
        } else if (marker == 0xDA) {
            // A scan header starts with its component count and two bytes for each, so three
            // components need at least 7 bytes. A scan ahead of the frame is refused, as its
            // blocks could not be counted.
            if (components.empty() || segment.empty() || segment.size() < 1 + 2 * JpegByte(segment, 0))
                return std::nullopt;
            ++cost.Scans;
            // Every scan adds all blocks of the components it names, so repeated scans add up even
            // when they carry hardly any data. Ids the frame does not have add nothing.
            for (std::size_t i = 0; i < JpegByte(segment, 0); ++i)
                for (const auto& component : components)
                    if (component.Id == JpegByte(segment, 1 + 2 * i)) cost.ScanBlocks += component.Blocks;
            at = EndOfScanData(jpeg, at);
        }
    }
    if (components.empty() || cost.Scans == 0) return std::nullopt;
    cost.KeepsCoefficients = progressive || cost.Scans > 1;
    return cost;
}

bool JpegDecodeAllowed(std::string_view jpeg) {
    const auto cost = JpegDecodeCost(jpeg);
    return cost && PictureSizeAllowed(cost->Width, cost->Height)
           && (!cost->KeepsCoefficients
               || (cost->CoefficientBytes <= MaxCoefficientBytes && cost->ScanBlocks <= MaxScanBlocks));
}

CairoSurface DecodePng(std::string_view bytes) {
    const auto sides = PngSides(bytes);
    if (!sides || !PictureSizeAllowed(sides->first, sides->second)) return nullptr;
    // The closure points at the local view, which shrinks from the front as cairo reads. Asking
    // for more than is left is a read error, so a cut-off PNG ends as null.
    CairoSurface surface(cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto& unread = *static_cast<std::string_view*>(closure);
            if (unread.size() < length) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, unread.data(), length);
            unread.remove_prefix(length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes));
    // cairo reports failure through a surface in an error state, not a null pointer, so the status
    // has to be asked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

std::optional<std::pair<int, int>> UprightPictureSize(std::string_view bytes) {
    // Both sides stay zero for data that is neither JPEG nor PNG, and the size check below then
    // refuses it.
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (const auto cost = JpegDecodeCost(bytes)) {
        width = cost->Width;
        height = cost->Height;
        // These orientations lie on their side: a stored 4000 by 3000 with orientation 6 is
        // reported as 3000 by 4000.
        if (ExifOrientation(bytes) >= 5) std::swap(width, height);
    } else if (const auto sides = PngSides(bytes); sides && bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        std::tie(width, height) = *sides;
    }
    if (!PictureSizeAllowed(width, height)) return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

int ExifOrientation(std::string_view jpeg) {
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(
        exif_data_new_from_data(reinterpret_cast<const unsigned char*>(jpeg.data()),
                                static_cast<unsigned int>(std::min<std::size_t>(jpeg.size(), UINT_MAX))),
        exif_data_unref);
    if (!data) return 1;
    const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // Format and size are checked first because exif_get_short reads two bytes from the entry.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2) return 1;
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    return value >= 1 && value <= 8 ? value : 1;
}

// Width and height are those of the upright picture. For orientation 6, a stored 4 by 3 picture
// has width 3 and height 4: x becomes 3 - y and y becomes x, so the stored corner (0, 0) lands at
// (3, 0) and (4, 3) at (0, 4).
cairo_matrix_t UprightMatrix(int orientation, double width, double height) {
    const double w = width;
    const double h = height;
    cairo_matrix_t m;
    switch (orientation) {
    case 2: cairo_matrix_init(&m, -1, 0, 0, 1, w, 0); break;   // mirrored
    case 3: cairo_matrix_init(&m, -1, 0, 0, -1, w, h); break;  // upside down
    case 4: cairo_matrix_init(&m, 1, 0, 0, -1, 0, h); break;   // mirrored upside down
    case 5: cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0); break;    // mirrored, on its left side
    case 6: cairo_matrix_init(&m, 0, 1, -1, 0, w, 0); break;   // turned a quarter to the left
    case 7: cairo_matrix_init(&m, 0, -1, -1, 0, w, h); break;  // mirrored, on its right side
    case 8: cairo_matrix_init(&m, 0, -1, 1, 0, 0, h); break;   // turned a quarter to the right
    default: cairo_matrix_init_identity(&m); break;
    }
    return m;
}

} // namespace kelo::head
