/*
 * Builds the picture the picture tests share and names the colours read back from it. QuadrantJpeg
 * draws the pixels, compresses them and splices in an EXIF segment when an orientation is asked
 * for.
 */
#include "TestPictures.h"

#include <gtest/gtest.h>
#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <cstdlib>

namespace testpictures {

namespace {

// An APP1 segment with an EXIF orientation, written by libexif.
std::string ExifSegment(int orientation) {
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, EXIF_BYTE_ORDER_INTEL, static_cast<ExifShort>(orientation));
    // The content took its own reference when the entry was added, so this gives up only ours.
    exif_entry_unref(entry);
    unsigned char* data = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &data, &size);
    exif_data_unref(exif);
    std::string segment = "\xFF\xE1";
    // A segment's length is big-endian and counts its own two bytes, but not the marker.
    segment += static_cast<char>((size + 2) >> 8);
    segment += static_cast<char>((size + 2) & 0xFF);
    segment.append(reinterpret_cast<const char*>(data), size);
    std::free(data);
    return segment;
}

} // namespace

char ColourOf(int r, int g, int b) {
    // The wide thresholds leave room for what scaling and JPEG compression do to a pure colour.
    if (r > 160 && g < 100 && b < 100) return 'R';
    if (g > 160 && r < 100 && b < 100) return 'G';
    if (b > 160 && r < 100 && g < 100) return 'B';
    return '?';
}

char QuadrantColour(int x, int y, int width, int height) {
    if (x >= width / 2) return 'B';
    return y < height / 2 ? 'G' : 'R';
}

std::vector<unsigned char> QuadrantPixels(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char colour = QuadrantColour(x, y, width, height);
            unsigned char* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            pixel[0] = colour == 'R' ? 255 : 0;
            pixel[1] = colour == 'G' ? 255 : 0;
            pixel[2] = colour == 'B' ? 255 : 0;
        }
    }
    return rgb;
}

std::string QuadrantJpeg(int width, int height, int orientation) {
    const auto rgb = QuadrantPixels(width, height);
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows without padding. Without chroma subsampling the colours stay sharp
    // at the quadrants' edges.
    EXPECT_EQ(tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_444, 95, 0), 0);
    std::string jpeg(reinterpret_cast<char*>(out), size);
    tjFree(out);
    tjDestroy(handle);
    // The start marker is two bytes long, hence offset 2.
    if (orientation != 0) jpeg.insert(2, ExifSegment(orientation)); // right after the start marker
    return jpeg;
}

} // namespace testpictures
