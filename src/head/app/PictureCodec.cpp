#include "head/app/PictureCodec.h"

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

} // namespace kelo::head
