/*
 * Writes a JPEG or PNG again in the wanted format, and reads when a photo was taken or a video
 * made. ReencodePicture loads the whole file, chooses the decoder by the first bytes and hands the
 * resulting cairo surface to cairo's PNG writer or to EncodeJpeg, which puts the source's EXIF
 * block back in. The two date functions stand apart from that: one asks libexif, the other walks
 * the boxes of an MP4-style file with FindBox. Files they cannot make sense of give false or no
 * value.
 */
#include "head/app/PictureFiles.h"

#include "head/app/PictureCodec.h"
#include "platform/core/TimeSpan.h"

#include <cairo.h>
#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kelo::head {

namespace {

// cairo's RGB24 pixels are 32-bit words 0x00RRGGBB in the machine's order.
static_assert(std::endian::native == std::endian::little, "the pixel format below assumes little-endian words");
// On a little-endian machine the word 0x00RRGGBB lies in memory as BB GG RR 00, which is BGRX, so
// TurboJPEG can work on cairo's pixels directly.
constexpr int kCairoPixelFormat = TJPF_BGRX;

using Surface = CairoSurface;

struct TurboFree {
    void operator()(void* handle) const noexcept { tjDestroy(handle); }
};
using Turbo = std::unique_ptr<void, TurboFree>;

struct ExifFree {
    void operator()(ExifData* data) const noexcept { exif_data_unref(data); }
};
using Exif = std::unique_ptr<ExifData, ExifFree>;

// An empty file gives an empty string, not nullopt; ReencodePicture then refuses it because no
// signature matches.
std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Ok(const Surface& surface) { return surface && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS; }

// A picture decoded whole must also fit one cairo surface.
bool Allowed(long long width, long long height) {
    // A 40,000 by 2,000 picture is within the pixel limit, yet too wide for a cairo image surface.
    return PictureSizeAllowed(width, height) && width <= 32767 && height <= 32767;
}

// Held to the thumbnails' limits: an upload is as much outside input as a
// stored photo, and a few hundred bytes can ask for gigabytes or minutes.
Surface DecodeJpeg(const std::string& bytes) {
    // Comes before TurboJPEG sees the data, since the limits are meant to bound the decoder's
    // memory and time.
    if (!JpegDecodeAllowed(bytes)) return nullptr;
    Turbo decoder(tjInitDecompress());
    if (!decoder) return nullptr;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    // The size is checked again as TurboJPEG reads it, because these numbers size the surface that
    // the decoder fills.
    if (tjDecompressHeader3(decoder.get(), data, bytes.size(), &width, &height, &subsampling, &colourspace) != 0
        || !Allowed(width, height))
        return nullptr;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (!Ok(surface)) return nullptr;
    // cairo wants a flush before its pixels are touched directly and mark_dirty afterwards;
    // without them it may work with outdated contents.
    cairo_surface_flush(surface.get());
    // TJFLAG_STOPONWARNING makes damaged or cut-off data fail instead of giving a partly filled
    // picture.
    if (tjDecompress2(decoder.get(), data, bytes.size(), cairo_image_surface_get_data(surface.get()), width,
                      cairo_image_surface_get_stride(surface.get()), height, kCairoPixelFormat,
                      TJFLAG_ACCURATEDCT | TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING)
        != 0)
        return nullptr;
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

bool WriteFile(const std::filesystem::path& target, const std::string& bytes) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now. A failed open also leaves the
    // stream failed, so the one check below covers opening, writing and closing.
    out.close();
    return !out.fail();
}

// The source's EXIF block as an APP1 segment; empty without one.
std::string ExifSegment(const std::string& bytes) {
    Exif exif(exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<unsigned int>(bytes.size())));
    if (!exif) return {};
    unsigned entries = 0;
    // A structure without a single entry counts as no EXIF, so no empty segment is written.
    for (const ExifContent* content : exif->ifd) entries += content ? content->count : 0;
    if (entries == 0) return {};
    unsigned char* saved = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif.get(), &saved, &size);
    std::string segment;
    // A segment's length field counts itself and holds at most 65535.
    if (saved && size > 0 && size + 2 <= 65535) {
        // The marker FF E1, then the length in big-endian order: a block of 1000 bytes gives 1002,
        // written as 03 EA. A block above 65533 bytes is left out and the picture is written
        // without it.
        segment = {'\xFF', '\xE1', static_cast<char>((size + 2) >> 8), static_cast<char>((size + 2) & 0xFF)};
        segment.append(reinterpret_cast<const char*>(saved), size);
    }
    std::free(saved);
    return segment;
}

std::optional<std::string> EncodeJpeg(const Surface& picture, const std::string& exifSegment) {
    const int width = cairo_image_surface_get_width(picture.get());
    const int height = cairo_image_surface_get_height(picture.get());
    Surface opaque;
    // Only borrowed: it points at the caller's surface, or at opaque, which has to live until the
    // encoder is done.
    cairo_surface_t* pixels = picture.get();
    if (cairo_image_surface_get_format(picture.get()) != CAIRO_FORMAT_RGB24) {
        // JPEG has no transparency: what shows through is white.
        opaque.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        if (!Ok(opaque)) return std::nullopt;
        cairo_t* cr = cairo_create(opaque.get());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        pixels = opaque.get();
    }
    cairo_surface_flush(pixels);
    Turbo encoder(tjInitCompress());
    if (!encoder) return std::nullopt;
    // Starting from null lets TurboJPEG allocate the buffer, which is why tjFree has to release it
    // below, after the bytes are copied.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Quality 100 with full colour resolution (4:4:4) keeps the loss from encoding again small.
    const int failed = tjCompress2(encoder.get(), cairo_image_surface_get_data(pixels), width,
                                   cairo_image_surface_get_stride(pixels), height, kCairoPixelFormat, &jpeg, &size,
                                   TJSAMP_444, 100, TJFLAG_ACCURATEDCT);
    std::optional<std::string> encoded;
    if (failed == 0 && size > 2) {
        // The start-of-image marker, the EXIF segment, the rest.
        encoded.emplace(reinterpret_cast<const char*>(jpeg), 2);
        // The pixels are encoded as they were stored, not turned upright, so the orientation in
        // the copied EXIF block still fits them.
        encoded->append(exifSegment);
        encoded->append(reinterpret_cast<const char*>(jpeg) + 2, size - 2);
    }
    tjFree(jpeg);
    return encoded;
}

// Takes up to 8 bytes; 00 00 01 00 gives 256.
std::uint64_t BigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// Finds the box of the type among the boxes from `at` to `end`; on return
// `at` and `end` bound the box's content.
bool FindBox(std::ifstream& in, std::uint64_t& at, std::uint64_t& end, const char (&type)[5]) {
    while (end - at >= 8) {
        unsigned char head[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
        std::uint64_t size = BigEndian(head, 4);
        std::uint64_t headSize = 8;
        // A size of 1 means that the real one follows as 64 bits, which makes the box's head 16
        // bytes long; 0 means that the box runs to the end of its surroundings.
        if (size == 1) {
            if (end - at < 16 || !in.read(reinterpret_cast<char*>(head + 8), 8)) return false;
            size = BigEndian(head + 8, 8);
            headSize = 16;
        } else if (size == 0) {
            size = end - at;
        }
        // Keeps the walk inside the bounds and moving: every step is at least 8 bytes, and at
        // never passes end, so end - at cannot wrap around.
        if (size < headSize || size > end - at) return false;
        if (std::memcmp(head + 4, type, 4) == 0) {
            // end has to be set while at still marks the start of the box, since the size counts
            // the head as well.
            end = at + size;
            at += headSize;
            return true;
        }
        at += size;
    }
    return false;
}

} // namespace

bool ReencodePicture(const std::filesystem::path& source, const std::filesystem::path& target, bool asPng) {
    const auto bytes = ReadAll(source);
    if (!bytes) return false;
    const bool jpeg = bytes->starts_with("\xFF\xD8\xFF");
    Surface picture = jpeg ? DecodeJpeg(*bytes) : bytes->starts_with("\x89PNG\r\n\x1A\n") ? DecodePng(*bytes) : nullptr;
    if (!picture) return false;
    bool written = false;
    if (asPng) {
        written = cairo_surface_write_to_png(picture.get(), target.c_str()) == CAIRO_STATUS_SUCCESS;
    } else if (const auto encoded = EncodeJpeg(picture, jpeg ? ExifSegment(*bytes) : std::string())) {
        written = WriteFile(target, *encoded);
    }
    // Clears away a half-written target. The returns above come before target is touched.
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
    }
    return written;
}

std::optional<platform::core::DateTime> PictureTakenDate(const std::filesystem::path& file) {
    Exif exif(exif_data_new_from_file(file.c_str()));
    if (!exif) return std::nullopt;
    ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL);
    if (!entry) return std::nullopt;
    char text[64] = {};
    exif_entry_get_value(entry, text, sizeof text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // All six numbers are required: "2020:05:17 14:03:09" passes, a date without a time does not.
    if (std::sscanf(text, "%4d:%2d:%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) != 6)
        return std::nullopt;
    try {
        // The tag itself carries no time zone, so the camera's clock is taken as local time.
        return platform::core::DateTime(year, month, day, hour, minute, second, platform::core::DateTimeKind::Local);
    } catch (const std::exception&) {
        // A date the camera made up ("0000:00:00 00:00:00").
        return std::nullopt;
    }
}

std::optional<platform::core::DateTime> VideoCreationDate(const std::filesystem::path& file) {
    std::error_code error;
    std::uint64_t end = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::uint64_t at = 0;
    // The first call narrows at and end to the content of "moov", so the second looks for "mvhd"
    // only inside it. A file that could not be opened fails at the first read.
    if (!FindBox(in, at, end, "moov") || !FindBox(in, at, end, "mvhd")) return std::nullopt;
    // Version and flags, then the creation time: 32 bits, or 64 in version 1.
    unsigned char header[12];
    in.seekg(static_cast<std::streamoff>(at));
    if (end - at < sizeof header || !in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    // The time starts after the four bytes of version and flags. The 12 bytes read hold the longer
    // form, and the short one uses only the first 8 of them.
    const std::uint64_t seconds = header[0] == 1 ? BigEndian(header + 4, 8) : BigEndian(header + 4, 4);
    // Seconds since 1904 in UTC; later than the calendar's end is no date.
    constexpr std::uint64_t kMaxSeconds = 8095ull * 365 * 24 * 3600;
    // Zero means that no time was set. The limit is 1904 + 8095 = 9999 counted in years of 365
    // days, so it falls a few years short of the calendar's end and the addition below stays
    // within it.
    if (seconds == 0 || seconds > kMaxSeconds) return std::nullopt;
    const platform::core::DateTime epoch(1904, 1, 1, platform::core::DateTimeKind::Utc);
    // 2,082,844,800 seconds, for example, is the start of 1970 in UTC, which is then turned into
    // local time.
    return (epoch + platform::core::TimeSpan::FromSeconds(static_cast<long long>(seconds))).ToLocalTime();
}

} // namespace kelo::head
