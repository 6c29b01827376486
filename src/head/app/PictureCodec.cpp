#include "head/app/PictureCodec.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace kelo::head {

bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width * height <= MaxPicturePixels;
}

CairoSurface DecodePng(std::string_view bytes) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return nullptr;
    const auto word = [&](std::size_t at) {
        std::int64_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    if (!PictureSizeAllowed(word(16), word(20))) return nullptr;
    CairoSurface surface(cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto& unread = *static_cast<std::string_view*>(closure);
            if (unread.size() < length) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, unread.data(), length);
            unread.remove_prefix(length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

int ExifOrientation(std::string_view jpeg) {
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(
        exif_data_new_from_data(reinterpret_cast<const unsigned char*>(jpeg.data()),
                                static_cast<unsigned int>(std::min<std::size_t>(jpeg.size(), UINT_MAX))),
        exif_data_unref);
    if (!data) return 1;
    const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2) return 1;
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    return value >= 1 && value <= 8 ? value : 1;
}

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
