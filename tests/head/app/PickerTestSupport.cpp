#include "PickerTestSupport.h"

#include <cairo.h>
#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace testsupport {

namespace {

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string PngPicture(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, AppendTo, &png);
    cairo_surface_destroy(surface);
    return png;
}

std::string JpegPicture(int width, int height, const char* takenAt) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3), 128);
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    std::string bytes(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(encoder);
    if (!takenAt) return bytes;

    ExifData* exif = exif_data_new();
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(exif->ifd[EXIF_IFD_EXIF], entry);
    exif_entry_initialize(entry, EXIF_TAG_DATE_TIME_ORIGINAL);
    std::memcpy(entry->data, takenAt, std::min<std::size_t>(entry->size, std::strlen(takenAt) + 1));
    exif_entry_unref(entry);
    unsigned char* block = nullptr;
    unsigned int blockSize = 0;
    exif_data_save_data(exif, &block, &blockSize);
    const std::string segment = std::string{'\xFF', '\xE1', static_cast<char>((blockSize + 2) >> 8),
                                            static_cast<char>((blockSize + 2) & 0xFF)}
                                + std::string(reinterpret_cast<const char*>(block), blockSize);
    std::free(block);
    exif_data_unref(exif);
    return bytes.substr(0, 2) + segment + bytes.substr(2);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
