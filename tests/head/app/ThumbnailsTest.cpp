/*
 * Tests thumbnails from the picture code up to the caching service. The first half makes JPEGs and
 * PNGs in memory, passes them to MakeThumbnail and decodes the result again with Read, so that
 * size, colours and transparency are checked on real pixels; damaged and oversized files must give
 * no picture. The second half drives ThumbnailService over files in a personal folder, with a
 * maker that counts its calls, returns fixed bytes or blocks on purpose. That makes cache hits,
 * eviction and a full queue visible without relying on decoding speed.
 */
#include "head/app/ThumbnailService.h"
#include "head/app/PictureCodec.h"
#include "head/app/Thumbnailer.h"

#include "TestPictures.h"
#include "support/HostilePictures.h"
#include "support/PersonalFolderTest.h"

#include "platform/core/Errors.h"

#include <cairo.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using kelo::head::CachedImage;
using kelo::head::FitInside;
using kelo::head::ImageCache;
using kelo::head::MakeThumbnail;
using kelo::head::PictureSize;
using kelo::head::ThumbnailService;
using Outcome = ThumbnailService::Outcome;
using testpictures::ColourOf;
using testpictures::QuadrantColour;
using testpictures::QuadrantJpeg;
using testpictures::QuadrantPixels;

// --- Test pictures, made here ----------------------------------------------

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo delivers the PNG in pieces, so each one is appended to the string passed as closure. A
    // status other than success would stop the writing.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Opaque: the quadrant picture. With alpha: its left half transparent.
std::string Png(int width, int height, bool alpha) {
    // The surface format decides the file: RGB24 is written as a PNG without an alpha channel,
    // ARGB32 as one with it.
    cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    const auto rgb = QuadrantPixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // For a width of 200, columns 0 to 99 are transparent and 100 to 199 opaque.
            const double a = alpha && x < width / 2 ? 0.0 : 1.0;
            cairo_set_source_rgba(cr, pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0, a);
            // SOURCE stores colour and alpha as given instead of blending them with what is there.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, AppendTo, &png);
    cairo_surface_destroy(surface);
    return png;
}

// A thumbnail read back: its size and its pixels as RGBA.
struct Picture {
    int Width = 0;
    int Height = 0;
    // Four bytes a pixel, rows without padding, colours not premultiplied, whichever format the
    // picture came from.
    std::vector<unsigned char> Rgba;
    // Does not check its arguments: x must be below Width and y below Height.
    const unsigned char* At(int x, int y) const { return &Rgba[(static_cast<std::size_t>(y) * Width + x) * 4]; }
    // Ignores alpha. A fully transparent pixel is stored as zeros by Read and so gives '?'.
    char ColourAt(int x, int y) const { return ColourOf(At(x, y)[0], At(x, y)[1], At(x, y)[2]); }
};

// Decodes by the content type the thumbnail claims, so a wrong type fails in the decoder. Failures
// are recorded without stopping, and the caller checks the size before it looks at pixels.
Picture Read(const CachedImage& image) {
    Picture picture;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.Bytes.data());
    if (image.ContentType == "image/jpeg") {
        tjhandle handle = tjInitDecompress();
        int subsampling = 0;
        int colourspace = 0;
        // The header comes first because the pixel buffer is sized from it.
        EXPECT_EQ(tjDecompressHeader3(handle, bytes, image.Bytes.size(), &picture.Width, &picture.Height, &subsampling,
                                      &colourspace),
                  0);
        picture.Rgba.resize(static_cast<std::size_t>(picture.Width) * picture.Height * 4);
        EXPECT_EQ(tjDecompress2(handle, bytes, image.Bytes.size(), picture.Rgba.data(), picture.Width, 0, picture.Height,
                                TJPF_RGBA, 0),
                  0);
        tjDestroy(handle);
        return picture;
    }
    EXPECT_EQ(image.ContentType, "image/png");
    // Read back from a file, as any other program would read it.
    const auto path = std::filesystem::temp_directory_path() / ("kelo-thumbnail-" + std::to_string(::getpid()) + ".png");
    // The stream is a temporary, closed and flushed at the end of this statement, before cairo
    // opens the file.
    std::ofstream(path, std::ios::binary) << image.Bytes;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // The pixels are in memory by now, so the file can go whether or not reading succeeded.
    std::filesystem::remove(path);
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    picture.Width = cairo_image_surface_get_width(surface);
    picture.Height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < picture.Height; ++y) {
        // Cairo may pad its rows, so each row starts at a multiple of the stride, not of the
        // width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)
                                                                  + y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < picture.Width; ++x) {
            // Cairo's pixel is one 32-bit number in native byte order with alpha on top, so it is
            // taken apart by shifts and not by bytes.
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            // Premultiplied in cairo: undo it so that colours compare as they look.
            const auto channel = [&](int shift) -> unsigned char {
                // With alpha 128 a full red is stored as 128, and 128 * 255 / 128 gives 255 again.
                // Alpha 0 has no colour to recover and would divide by zero.
                return a ? static_cast<unsigned char>(((argb >> shift) & 0xFF) * 255 / a) : 0;
            };
            picture.Rgba.insert(picture.Rgba.end(), {channel(16), channel(8), channel(0), static_cast<unsigned char>(a)});
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// --- The picture code -------------------------------------------------------

TEST(ThumbnailerTest, FitsInsideTheBoxKeepingTheAspectAndNeverEnlarging) {
    // The tighter side decides the scale. For 4000x3000 in 810x420 the height allows 0.14 and the
    // width 0.2025, so 0.14 gives 560x420. For 4000x10 in 300x300 the height would be 0.75 of a
    // pixel and comes out as 1. An empty picture or box gives 0x0.
    const struct {
        PictureSize picture, box, fitted;
    } cases[] = {
        {{4000, 3000}, {300, 300}, {300, 225}},
        {{3000, 4000}, {300, 300}, {225, 300}},
        {{4000, 3000}, {810, 420}, {560, 420}},
        {{100, 50}, {300, 300}, {100, 50}},    // never enlarged
        {{300, 300}, {300, 300}, {300, 300}},
        {{4000, 10}, {300, 300}, {300, 1}},    // at least a pixel
        {{1, 1}, {4096, 4096}, {1, 1}},
        {{0, 5}, {10, 10}, {0, 0}},            // no picture
        {{5, 5}, {0, 10}, {0, 0}},             // no box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.Width << "x" << c.picture.Height << " in " << c.box.Width << "x"
                                        << c.box.Height);
        EXPECT_EQ(FitInside(c.picture, c.box), c.fitted);
    }
}

TEST(ThumbnailerTest, JpegsAndPngsBecomeThumbnailsOfTheFittedSize) {
    // The JPEG decoder can shrink by eighths itself: 400 to 100 is 2/8, while 1000 to 300 is 0.3
    // and lies between 2/8 and 3/8, so more scaling must follow. A PNG with transparency has to
    // stay a PNG because JPEG has no alpha channel.
    const struct {
        const char* what;
        std::string bytes;
        PictureSize box, expected;
        const char* type;
    } cases[] = {
        {"a JPEG at a decoder scale", QuadrantJpeg(400, 200), {100, 100}, {100, 50}, "image/jpeg"},
        {"a JPEG between decoder scales", QuadrantJpeg(1000, 750), {300, 300}, {300, 225}, "image/jpeg"},
        {"a JPEG smaller than the box", QuadrantJpeg(64, 48), {300, 300}, {64, 48}, "image/jpeg"},
        {"an opaque PNG", Png(200, 100, false), {50, 50}, {50, 25}, "image/jpeg"},
        {"a PNG with alpha", Png(200, 100, true), {50, 50}, {50, 25}, "image/png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto thumbnail = MakeThumbnail(c.bytes, c.box);
        // Fatal, as the thumbnail is dereferenced next.
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->ContentType, c.type);
        const auto picture = Read(*thumbnail);
        // Also fatal: the sample points below are computed from this size.
        ASSERT_EQ(PictureSize(picture.Width, picture.Height), c.expected);
        // The right half is blue in every one; the left half is green over
        // red, or transparent.
        const int w = picture.Width;
        const int h = picture.Height;
        // Samples lie in the middle of an area, away from edges where scaling and compression mix
        // colours. For 100x50 this is (75, 25).
        EXPECT_EQ(picture.ColourAt(w * 3 / 4, h / 2), 'B');
        // Compared as a string: two character pointers would compare addresses.
        if (c.type == std::string("image/png")) {
            // The alpha must survive the scaling on both sides, fully transparent left and fully
            // opaque right.
            EXPECT_EQ(picture.At(w / 4, h / 2)[3], 0);
            EXPECT_EQ(picture.At(w * 3 / 4, h / 2)[3], 255);
        } else {
            // For 100x50 the two left samples are (25, 12) and (25, 37).
            EXPECT_EQ(picture.ColourAt(w / 4, h / 4), 'G');
            EXPECT_EQ(picture.ColourAt(w / 4, h * 3 / 4), 'R');
        }
    }
}

// Each of the eight orientations puts the green and red quadrants in a different pair of corners,
// so no turn or mirror can pass for another. Orientations 5 to 8 also swap width and height.
TEST(ThumbnailerTest, JpegsAreTurnedUprightByTheirExifOrientation) {
    // Stored 80x40: green top left, red bottom left, blue on the right.
    // Where the two left quadrants are shown ("TL" = top left, ...).
    const struct {
        int orientation;
        PictureSize size;
        // The corner is written with its vertical letter first, then the horizontal one; colourIn
        // below relies on that order.
        const char* green;
        const char* red;
    } cases[] = {
        {0, {80, 40}, "TL", "BL"}, // no EXIF at all
        {1, {80, 40}, "TL", "BL"},
        {2, {80, 40}, "TR", "BR"}, // mirrored
        {3, {80, 40}, "BR", "TR"}, // upside down
        {4, {80, 40}, "BL", "TL"}, // mirrored upside down
        {5, {40, 80}, "TL", "TR"},
        {6, {40, 80}, "TR", "TL"}, // to be turned a quarter clockwise
        {7, {40, 80}, "BR", "BL"},
        {8, {40, 80}, "BL", "BR"}, // to be turned a quarter anticlockwise
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        const std::string jpeg = QuadrantJpeg(80, 40, c.orientation);
        // With 0 the JPEG has no EXIF segment, which must read as 1, upright.
        EXPECT_EQ(kelo::head::ExifOrientation(jpeg), c.orientation == 0 ? 1 : c.orientation);
        // The box is larger than the picture, so nothing is scaled and the size shows the turn
        // alone.
        const auto thumbnail = MakeThumbnail(jpeg, {1000, 1000});
        ASSERT_TRUE(thumbnail);
        const auto picture = Read(*thumbnail);
        ASSERT_EQ(PictureSize(picture.Width, picture.Height), c.size);
        const auto colourIn = [&](std::string_view corner) {
            // "TR" in an 80x40 picture is sampled at x = 60, y = 10, the middle of that quadrant.
            const int x = corner[1] == 'L' ? picture.Width / 4 : picture.Width * 3 / 4;
            const int y = corner[0] == 'T' ? picture.Height / 4 : picture.Height * 3 / 4;
            return picture.ColourAt(x, y);
        };
        EXPECT_EQ(colourIn(c.green), 'G');
        EXPECT_EQ(colourIn(c.red), 'R');
    }
    // Turned and fitted at once: the box holds the upright picture.
    const auto turned = MakeThumbnail(QuadrantJpeg(400, 200, 6), {50, 50});
    ASSERT_TRUE(turned);
    const auto picture = Read(*turned);
    // Upright the picture is 200x400, which fits a 50x50 box at one eighth: 25x50.
    EXPECT_EQ(PictureSize(picture.Width, picture.Height), PictureSize(25, 50));
}

// A picture that is cut short gives no thumbnail instead of a partly filled one, even when a JPEG
// lacks nothing but its two-byte end marker.
TEST(ThumbnailerTest, WhatIsNotAWholePictureGivesNone) {
    const std::string jpeg = QuadrantJpeg(64, 64);
    std::string hugePng = Png(4, 4, false);
    // Width and height start at byte 16, after the 8-byte signature and the header chunk's length
    // and type. 0x000186A0 is 100000. The length is passed because the bytes contain zeros, at
    // which a plain literal would end.
    hugePng.replace(16, 8, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8)); // claims 100000 x 100000
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"text", "not a picture at all"},
        {"a JPEG start and then rubbish", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, 'x')},
        {"a truncated JPEG", jpeg.substr(0, jpeg.size() / 2)},
        {"a JPEG without its end", jpeg.substr(0, jpeg.size() - 2)},
        {"a truncated PNG", Png(64, 64, false).substr(0, 60)},
        {"a PNG too large to decode", hugePng},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MakeThumbnail(c.bytes, {100, 100}), nullptr);
        // Reading the orientation has no failure of its own: without a usable EXIF segment it is
        // 1.
        EXPECT_EQ(kelo::head::ExifOrientation(c.bytes), 1);
    }
    // The picture is good here, only the box is empty.
    EXPECT_EQ(MakeThumbnail(jpeg, {0, 100}), nullptr);
}

// The progression libjpeg's writers use for one component: DC, then the
// AC coefficients in two bands, then their last bits.
std::vector<hostile::JpegScan> UsualScans() {
    // Each scan lists its components, first and last coefficient, then the previous and the new
    // bit position. {{0}, 1, 63, 2, 1} refines coefficients 1 to 63 from bit 2 to bit 1; a
    // previous position of 0 marks a band's first scan.
    return {{{0}, 0, 0, 0, 1}, {{0}, 1, 5, 0, 2}, {{0}, 6, 63, 0, 2}, {{0}, 1, 63, 2, 1},
            {{0}, 0, 0, 1, 0}, {{0}, 1, 63, 1, 0}};
}

// The JPEG with one byte of its first segment of the given marker changed.
std::string WithSegmentByte(std::string jpeg, const char* marker, std::size_t offset, char value) {
    // The offset counts from the marker's first byte: two bytes of marker and two of length, so 4
    // is the first byte of content. The marker must be present, as the result of find is not
    // checked. The copy taken by value leaves the caller's picture intact.
    jpeg[jpeg.find(marker) + offset] = value;
    return jpeg;
}

// Damaged and good pictures alternate on one thread, so decoder state left behind by a failure
// would show in the next picture. The damage hits different stages: table headers, the frame
// header, the scan header and the scan's data.
TEST(ThumbnailerTest, ADamagedJpegLeavesTheNextPictureOnTheThreadWhole) {
    const std::string good = QuadrantJpeg(64, 64);
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        // The decoder fails on these in their headers.
        {"a quantisation table of an id there is not", WithSegmentByte(good, "\xFF\xDB", 4, '\x05')},
        {"a Huffman table of more codes than fit", WithSegmentByte(good, "\xFF\xC4", 5, '\x7F')},
        {"a scan of a component there is not", WithSegmentByte(good, "\xFF\xDA", 5, '\x09')},
        {"a JPEG start and then rubbish", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, 'x')},
        {"cut in its frame header", good.substr(0, 170)},
        {"cut in its scan", good.substr(0, good.size() / 2)},
        {"only its start", std::string("\xFF\xD8\xFF", 3)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MakeThumbnail(c.bytes, {32, 32}), nullptr);
        // The same good bytes every time, so a refusal here can only come from what the damaged
        // picture before it left behind.
        EXPECT_NE(MakeThumbnail(good, {32, 32}), nullptr) << "the good picture after it is refused";
    }
}

// What the picture fuzzing found, as files a damaged copy or another
// program may leave: each is refused before the decoder takes more memory
// or time than a thumbnail may.
TEST(ThumbnailerTest, HostileJpegsAreRefusedBeforeTheyTakeMemoryOrTime) {
    // Each finding carries the name of its file, which the trace shows when one is accepted.
    for (const auto& finding : hostile::JpegFindings()) {
        SCOPED_TRACE(finding.File);
        EXPECT_EQ(MakeThumbnail(finding.Bytes, {300, 300}), nullptr);
    }
    EXPECT_EQ(MakeThumbnail(hostile::ZeroJpeg(64, 64, 3, {}).substr(0, 180), {300, 300}), nullptr) << "a header alone";
    // The same kinds of file within bounds are pictures.
    const std::string fine[] = {
        hostile::ZeroJpeg(64, 64, 3, {}),
        hostile::ZeroJpeg(4000, 3000, 1, UsualScans()),
        hostile::ZeroJpeg(256, 256, 1, hostile::BitByBitScans(5)),
    };
    // These guard the limits from the other side: a bound so tight that it refuses a 4000x3000
    // progressive picture with the usual six scans fails here.
    for (const auto& bytes : fine) EXPECT_NE(MakeThumbnail(bytes, {300, 300}), nullptr);
}

TEST(ThumbnailerTest, AJpegsCostIsReadFromItsMarkers) {
    // Two scans: the first covers all three components, the second only component 0. The numbers
    // expected below follow from that.
    const auto progressive = kelo::head::JpegDecodeCost(hostile::ZeroJpeg(4000, 3000, 3, {{{0, 1, 2}, 0, 0, 0, 0},
                                                                                         {{0}, 1, 63, 0, 0}}));
    ASSERT_TRUE(progressive);
    EXPECT_EQ(progressive->Width, 4000);
    EXPECT_EQ(progressive->Height, 3000);
    EXPECT_EQ(progressive->Scans, 2);
    EXPECT_TRUE(progressive->KeepsCoefficients);
    // 4000x3000 makes 500x375 blocks of 8x8 for each of three components, and a block holds 64
    // coefficients of two bytes, 128 bytes: 72,000,000 bytes in all.
    EXPECT_EQ(progressive->CoefficientBytes, 500LL * 375 * 3 * 128);
    // Blocks are counted once for every scan that visits them: three components in the first scan
    // and one in the second make 4 x 187,500 = 750,000.
    EXPECT_EQ(progressive->ScanBlocks, 500LL * 375 * 4);

    const auto baseline = kelo::head::JpegDecodeCost(QuadrantJpeg(64, 48));
    ASSERT_TRUE(baseline);
    EXPECT_EQ(baseline->Scans, 1);
    // A baseline picture with one scan can be decoded as it is read, so its coefficients need not
    // be held.
    EXPECT_FALSE(baseline->KeepsCoefficients);
    // Without a frame header there are no dimensions, so there is no cost to tell.
    EXPECT_FALSE(kelo::head::JpegDecodeCost(std::string("\xFF\xD8\xFF", 3)));
}

TEST(ThumbnailerTest, PictureSidesBeyondThirtyTwoBitsAreRefusedWithoutOverflow) {
    using kelo::head::PictureSizeAllowed;
    // 10000x10000 is 100,000,000 pixels and allowed; one more row is refused. 2147483648 x 1 has a
    // small product but a side beyond a signed 32-bit integer. -1 x -1 has the product 1, so each
    // side must be checked, not just the product.
    const struct {
        std::int64_t width, height;
        bool allowed;
    } cases[] = {
        {10000, 10000, true},
        {10000, 10001, false},
        {4294967295, 4294967295, false}, // the product is beyond 64 bits
        {2147483648, 1, false},
        {1, 2147483647, false},
        {0, 5, false},
        {-1, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureSizeAllowed(c.width, c.height), c.allowed) << c.width << " x " << c.height;
    // The PNG header stores its sides in 32 bits; this is the largest value they can hold, and it
    // would turn into -1 if narrowed to a signed integer.
    EXPECT_EQ(MakeThumbnail(hostile::PngHeader(4294967295u, 4294967295u), {100, 100}), nullptr);
}

// A whole PNG, black and one bit deep, so that a large one is small to make.
std::string BlackPng(std::uint32_t width, std::uint32_t height) {
    // Appends one chunk: big-endian length, type, data, checksum. The length counts the data
    // alone, while the checksum covers type and data.
    const auto chunk = [](std::string& png, const char* type, const std::string& data) {
        std::string body = std::string(type, 4) + data;
        for (const std::uint32_t value : {static_cast<std::uint32_t>(data.size())})
            for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(value >> shift & 0xFF);
        png += body;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(crc >> shift & 0xFF);
    };
    std::string header;
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(side >> shift & 0xFF);
    // After the bit depth come colour type, compression, filter and interlace method, all 0. The
    // explicit length keeps these zero bytes.
    header += std::string("\x01\x00\x00\x00\x00", 5); // one bit of grey
    // Pixels are packed eight to a byte and rounded up: 300 pixels take 38 bytes, 39 with the
    // filter byte.
    const std::string row(1 + (width + 7) / 8, '\0'); // filter byte, then the pixels
    z_stream stream{};
    deflateInit(&stream, 1);
    std::string compressed;
    std::vector<unsigned char> buffer(1 << 16);
    // Runs one turn past the last row. That turn has no input and only finishes the stream. The
    // one row is compressed again and again, so the whole picture is never held in memory.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A full output buffer may mean that more is waiting, so deflate is called until it leaves
        // room.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    std::string png = "\x89PNG\r\n\x1A\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", compressed);
    chunk(png, "IEND", "");
    return png;
}

TEST(ThumbnailerTest, APngOfMorePixelsThanAllowedIsRefusedBeforeDecoding) {
    // Sides cairo takes, whose product is just beyond the limit.
    const std::uint32_t width = 32767;
    // The smallest height that passes the limit at this width. With a limit of 100,000,000 the
    // division gives 3051, and 32767 x 3052 is 100,004,884.
    const auto height = static_cast<std::uint32_t>(kelo::head::MaxPicturePixels / width + 1);
    EXPECT_EQ(kelo::head::DecodePng(BlackPng(width, height)), nullptr);
    EXPECT_EQ(MakeThumbnail(BlackPng(width, height), {100, 100}), nullptr);
    // The same kind of file within the limit is read.
    const auto small = MakeThumbnail(BlackPng(300, 200), {100, 100});
    ASSERT_TRUE(small);
    // 300x200 in 100x100 is scaled by a third, so the width fills the box.
    EXPECT_EQ(Read(*small).Width, 100);
}

// --- The service ------------------------------------------------------------

class ThumbnailServiceTest : public testsupport::PersonalFolderTest {
protected:
    // The file is closed before the path is returned, so a service can read it at once. An
    // existing file of that name is overwritten, which is how a test changes a photo.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = Personal() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The real picture code, counting its calls.
    ThumbnailService::Maker Counting() {
        // The count rises before decoding, so failed attempts count too. The lambda holds the
        // fixture, which outlives the services declared in a test.
        return [this](std::string_view bytes, PictureSize box) {
            ++made_;
            return MakeThumbnail(bytes, box);
        };
    }

    // Atomic because the maker may run on a worker of the service while the test reads the count.
    std::atomic<int> made_{0};
};

TEST_F(ThumbnailServiceTest, ACachedThumbnailCostsNoDecodeAndAChangedFileIsMadeAnew) {
    // Declared before the service that is given it, and therefore destroyed after it.
    ImageCache cache;
    ThumbnailService service(cache, {}, Counting());
    const auto photo = Write("photo.jpg", QuadrantJpeg(400, 300));

    const auto first = service.Get(photo, {100, 100});
    ASSERT_EQ(first.What, Outcome::Made);
    EXPECT_EQ(Read(*first.Image).Width, 100);
    const auto again = service.Get(photo, {100, 100});
    // Compares the pointers: the second answer is the cached object itself, not an equal one made
    // again.
    EXPECT_EQ(again.Image, first.Image);
    EXPECT_EQ(made_, 1);

    EXPECT_EQ(service.Get(photo, {50, 50}).What, Outcome::Made) << "another size is another thumbnail";
    EXPECT_EQ(made_, 2);

    Write("photo.jpg", QuadrantJpeg(200, 200));
    const auto changed = service.Get(photo, {100, 100});
    ASSERT_EQ(changed.What, Outcome::Made);
    // The old 400x300 photo gives a height of 75 in this box and the new square one gives 100, so
    // the height tells which file was read.
    EXPECT_EQ(Read(*changed.Image).Height, 100);
    EXPECT_EQ(made_, 3);

    EXPECT_EQ(service.Get(Personal() / "missing.jpg", {100, 100}).What, Outcome::Missing);
    EXPECT_EQ(service.Get(Personal(), {100, 100}).What, Outcome::Missing) << "a folder";
    // The file exists and can be read but does not decode, which is a different outcome from a
    // missing one.
    EXPECT_EQ(service.Get(Write("notes.txt", "no picture"), {100, 100}).What, Outcome::NotAPicture);
    // A side must be from 1 to 4096. Outside that range Get throws instead of returning an
    // outcome; the largest allowed box is tried after the loop.
    for (const PictureSize box : {PictureSize{0, 10}, PictureSize{10, 0}, PictureSize{-1, 10}, PictureSize{4097, 10},
                                  PictureSize{10, 4097}}) {
        EXPECT_THROW(service.Get(photo, box), platform::core::ArgumentOutOfRangeException);
    }
    EXPECT_NO_THROW(service.Get(photo, {4096, 4096}));
}

// The server opens a file without following a link and hands over what it
// opened: a link or another file put in its place since is not what is read.
TEST_F(ThumbnailServiceTest, AnOpenedFileIsReadNotWhatItsPathNamesByNow) {
    ImageCache cache;
    ThumbnailService service(cache, {}, Counting());
    const auto photo = Write("photo.jpg", QuadrantJpeg(400, 300));
    const int opened = ::open(photo.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(opened, 0);
    // Removing the name leaves the open file readable through its descriptor. The path then
    // becomes a link to a text file, so the two ways of reading give different outcomes.
    std::filesystem::remove(photo);
    std::filesystem::create_symlink(Write("notes.txt", "no picture"), photo);

    const auto made = service.Get(opened, photo, {100, 100});
    ::close(opened);
    ASSERT_EQ(made.What, Outcome::Made);
    EXPECT_EQ(Read(*made.Image).Width, 100);
    // Asked after the thumbnail was made from the descriptor, with the same path and box: that
    // thumbnail must not be served for the file the path names now.
    EXPECT_EQ(service.Get(photo, {100, 100}).What, Outcome::NotAPicture) << "by its path: what it names now";
}

TEST_F(ThumbnailServiceTest, TheCacheKeepsWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    // Two thumbnails of 1000 bytes fit, a third does not.
    ImageCache cache(2500);
    // Always returns 1000 bytes without looking at the input, so the cache's contents can be
    // counted and the photo need not be a picture.
    ThumbnailService service(cache, {}, [this](std::string_view, PictureSize) {
        ++made_;
        return std::make_shared<const CachedImage>(CachedImage{"image/jpeg", std::string(1000, 'j')});
    });
    const auto photo = Write("photo.jpg", "bytes");
    // Three boxes are three cache entries. The third brings the total to 3000 bytes, over the
    // budget of 2500, so the entry for 10 goes.
    for (const int side : {10, 20, 30}) EXPECT_EQ(service.Get(photo, {side, side}).What, Outcome::Made);
    EXPECT_EQ(made_, 3);
    service.Get(photo, {30, 30});
    service.Get(photo, {20, 20});
    EXPECT_EQ(made_, 3) << "the two most recent are kept";
    // Made again only because it was dropped, which the count of 4 shows.
    service.Get(photo, {10, 10});
    EXPECT_EQ(made_, 4) << "the oldest was dropped";
}

TEST_F(ThumbnailServiceTest, WhenBusyItSaysSoAndQueuesNoMoreThanItsBound) {
    // Guards open and madeSides. The one condition variable serves both directions: the maker
    // tells the test that it has started, and the test tells the maker to go on.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::vector<int> madeSides;
    ImageCache cache;
    // One worker, one thumbnail waiting at most, and no time to wait.
    ThumbnailService service(cache, {.Workers = 1, .MaxWaiting = 1, .MaxWait = std::chrono::milliseconds(0)},
                             [&](std::string_view, PictureSize box) {
                                 std::unique_lock lock(mutex);
                                 madeSides.push_back(box.Width);
                                 changed.notify_all();
                                 // Waiting gives up the lock, so the test can read madeSides
                                 // meanwhile. Once open is true, later calls pass straight
                                 // through.
                                 changed.wait(lock, [&] { return open; }); // the first holds the worker
                                 return std::make_shared<const CachedImage>(CachedImage{"image/jpeg", "j"});
                             });
    const auto release = [&] {
        {
            std::lock_guard lock(mutex);
            // Set under the lock, so a maker between its check and its wait cannot miss the
            // change.
            open = true;
        }
        changed.notify_all();
    };
    // Released before the service joins its worker, also when a check fails.
    const std::unique_ptr<void, std::function<void(void*)>> releaseAtEnd(&open, [&](void*) { release(); });
    const auto photo = Write("photo.jpg", "bytes");
    const auto madeSoFar = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        // Gives up after ten seconds and returns false, so a maker that never starts fails the
        // test instead of hanging it.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return madeSides.size() >= count; });
    };

    EXPECT_EQ(service.Get(photo, {10, 10}).What, Outcome::Busy) << "being made, no time to wait";
    // The worker must have taken the first thumbnail before the second is asked for. Otherwise the
    // first might still fill the only waiting place and the second would be refused.
    ASSERT_TRUE(madeSoFar(1));
    EXPECT_EQ(service.Get(photo, {20, 20}).What, Outcome::Busy) << "queued";
    EXPECT_EQ(service.Get(photo, {20, 20}).What, Outcome::Busy) << "already queued: not queued twice";
    EXPECT_EQ(service.Get(photo, {30, 30}).What, Outcome::Busy) << "refused: the queue is full";
    release();
    // The second has now left the queue, so its place is free for the next request.
    ASSERT_TRUE(madeSoFar(2));
    // With the queue free again it is taken: made before the caller stops
    // waiting, or still waiting for the worker, as the worker is quick.
    const auto free = service.Get(photo, {40, 40}).What;
    EXPECT_TRUE(free == Outcome::Made || free == Outcome::Busy);
    ASSERT_TRUE(madeSoFar(3));
    // The worker shares madeSides, so the final look at it takes the lock as well.
    std::lock_guard lock(mutex);
    // 20 appears once although it was asked for twice, and 30 not at all, since it was refused and
    // not put off.
    EXPECT_EQ(madeSides, (std::vector<int>{10, 20, 40}));
}

} // namespace
