#include "platform/web/server/ContentSniffer.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::web {

namespace {

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() >= at + prefix.size() && text.substr(at, prefix.size()) == prefix;
}

std::uint32_t Byte(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

std::uint32_t BigEndian32(std::string_view text, std::size_t at) {
    return Byte(text, at) << 24 | Byte(text, at + 1) << 16 | Byte(text, at + 2) << 8 | Byte(text, at + 3);
}

std::uint32_t LittleEndian16(std::string_view text, std::size_t at) { return Byte(text, at) | Byte(text, at + 1) << 8; }

std::uint32_t LittleEndian32(std::string_view text, std::size_t at) {
    return LittleEndian16(text, at) | LittleEndian16(text, at + 2) << 16;
}

template <std::size_t N>
bool OneOf(std::string_view brand, const std::array<std::string_view, N>& brands) {
    return std::find(brands.begin(), brands.end(), brand) != brands.end();
}

constexpr std::array<std::string_view, 12> kVideoBrands = {"isom", "iso2", "iso3", "iso4", "iso5", "iso6",
                                                           "mp41", "mp42", "avc1", "M4V ", "M4VH", "M4VP"};
constexpr std::array<std::string_view, 2> kAudioBrands = {"M4A ", "M4B "};
constexpr std::array<std::string_view, 2> kAvifBrands = {"avif", "avis"};
constexpr std::array<std::string_view, 6> kHeicBrands = {"heic", "heix", "hevc", "hevx", "heim", "heis"};
// Brands of any HEIF image, whose compatible brands tell the coding.
constexpr std::array<std::string_view, 2> kHeifBrands = {"mif1", "msf1"};

// ISO base media files (MP4, QuickTime, M4A, HEIF, AVIF) start with an
// "ftyp" box whose major brand tells them apart. Brands we do not know are
// not taken for video: they may be anything from audio to camera raw files.
FileKind IsoMediaKind(std::string_view head) {
    const auto brand = head.substr(8, 4);
    if (OneOf(brand, kVideoBrands)) return FileKind::Mp4;
    if (brand == "qt  ") return FileKind::QuickTime;
    if (OneOf(brand, kAudioBrands)) return FileKind::Mp4Audio;
    if (OneOf(brand, kAvifBrands)) return FileKind::Avif;
    if (OneOf(brand, kHeicBrands)) return FileKind::Heic;
    if (!OneOf(brand, kHeifBrands)) return FileKind::Unknown;
    const auto boxEnd = std::min<std::size_t>(BigEndian32(head, 0), head.size());
    for (std::size_t at = 16; at + 4 <= boxEnd; at += 4)
        if (OneOf(head.substr(at, 4), kAvifBrands)) return FileKind::Avif;
    return FileKind::Heic;
}

// An Office Open XML package is a ZIP file with a "[Content_Types].xml"
// entry; the folder of its main part ("word/", "xl/", "ppt/") tells the
// application. Writers put both among the first entries, so walking the
// local headers within the head finds them.
FileKind ZipKind(std::string_view head) {
    constexpr std::size_t kLocalHeader = 30;
    bool contentTypes = false;
    FileKind part = FileKind::Unknown;
    std::size_t at = 0;
    while (StartsWith(head, at, "PK\x03\x04") && head.size() >= at + kLocalHeader) {
        const auto flags = LittleEndian16(head, at + 6);
        const auto compressed = LittleEndian32(head, at + 18);
        const auto nameLength = LittleEndian16(head, at + 26);
        const auto extraLength = LittleEndian16(head, at + 28);
        if (head.size() < at + kLocalHeader + nameLength) break;
        const auto name = head.substr(at + kLocalHeader, nameLength);
        if (name == "[Content_Types].xml") contentTypes = true;
        else if (part == FileKind::Unknown && name.starts_with("word/")) part = FileKind::Docx;
        else if (part == FileKind::Unknown && name.starts_with("xl/")) part = FileKind::Xlsx;
        else if (part == FileKind::Unknown && name.starts_with("ppt/")) part = FileKind::Pptx;
        if (contentTypes && part != FileKind::Unknown) break;
        // The size follows the data, or needs the ZIP64 field: the walk ends here.
        constexpr std::uint32_t kDataDescriptor = 0x08;
        if ((flags & kDataDescriptor) != 0 || compressed == 0xFFFFFFFF) break;
        at += kLocalHeader + nameLength + extraLength + compressed;
    }
    if (!contentTypes) return FileKind::Unknown;
    return part == FileKind::Unknown ? FileKind::OfficeOpenXml : part;
}

// A JPEG: the start-of-image marker, then the marker of its first segment
// (an application segment, tables or the frame), not the three bytes alone.
bool IsJpeg(std::string_view head) {
    if (!StartsWith(head, 0, "\xFF\xD8\xFF") || head.size() < 4) return false;
    const auto marker = Byte(head, 3);
    return marker >= 0xC0 && marker != 0xFF && (marker < 0xD0 || marker > 0xD9);
}

bool IsText(std::string_view head) {
    return !head.empty() && head.find('\0') == std::string_view::npos
           && core::Utf8::IsValid(head, head.size() >= kSniffBytes);
}

} // namespace

FileKind SniffFileKind(std::string_view head) {
    if (IsJpeg(head)) return FileKind::Jpeg;
    if (StartsWith(head, 0, "\x89PNG\r\n\x1A\n")) return FileKind::Png;
    if (StartsWith(head, 0, "GIF87a") || StartsWith(head, 0, "GIF89a")) return FileKind::Gif;
    if (StartsWith(head, 0, "RIFF") && StartsWith(head, 8, "WEBP")) return FileKind::Webp;
    if (StartsWith(head, 0, "%PDF-")) return FileKind::Pdf;
    if (StartsWith(head, 4, "ftyp") && head.size() >= 12) return IsoMediaKind(head);
    // Old QuickTime files may begin with a movie or data box instead.
    if (StartsWith(head, 4, "moov") || StartsWith(head, 4, "mdat") || StartsWith(head, 4, "wide"))
        return FileKind::QuickTime;
    if (StartsWith(head, 0, "PK\x03\x04")) return ZipKind(head);
    if (StartsWith(head, 0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return FileKind::OfficeBinary;
    if (StartsWith(head, 0, "{\\rtf")) return FileKind::Rtf;
    if (IsText(head)) return FileKind::Text;
    return FileKind::Unknown;
}

std::string_view ContentTypeOf(FileKind kind) {
    switch (kind) {
    case FileKind::Jpeg: return "image/jpeg";
    case FileKind::Png: return "image/png";
    case FileKind::Gif: return "image/gif";
    case FileKind::Webp: return "image/webp";
    case FileKind::Heic: return "image/heic";
    case FileKind::Avif: return "image/avif";
    case FileKind::Mp4: return "video/mp4";
    case FileKind::QuickTime: return "video/quicktime";
    case FileKind::Mp4Audio: return "audio/mp4";
    case FileKind::Pdf: return "application/pdf";
    case FileKind::Docx: return "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    case FileKind::Xlsx: return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    case FileKind::Pptx: return "application/vnd.openxmlformats-officedocument.presentationml.presentation";
    case FileKind::OfficeOpenXml: return "application/zip";
    case FileKind::OfficeBinary: return "application/x-ole-storage";
    case FileKind::Rtf: return "application/rtf";
    case FileKind::Text: return "text/plain; charset=utf-8";
    case FileKind::Unknown: break;
    }
    return "application/octet-stream";
}

std::string_view ContentTypeOf(FileKind kind, std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
    if (kind == FileKind::Text && head.starts_with("BEGIN:VCALENDAR")) return "text/calendar; charset=utf-8";
    return ContentTypeOf(kind);
}

std::string_view ExtensionOf(FileKind kind) {
    switch (kind) {
    case FileKind::Jpeg: return "jpg";
    case FileKind::Png: return "png";
    case FileKind::Gif: return "gif";
    case FileKind::Webp: return "webp";
    case FileKind::Heic: return "heic";
    case FileKind::Avif: return "avif";
    case FileKind::Mp4: return "mp4";
    case FileKind::QuickTime: return "mov";
    case FileKind::Mp4Audio: return "m4a";
    case FileKind::Pdf: return "pdf";
    case FileKind::Docx: return "docx";
    case FileKind::Xlsx: return "xlsx";
    case FileKind::Pptx: return "pptx";
    case FileKind::OfficeOpenXml: return "zip";
    case FileKind::OfficeBinary: return "ole";
    case FileKind::Rtf: return "rtf";
    case FileKind::Text: return "txt";
    case FileKind::Unknown: break;
    }
    return "bin";
}

} // namespace platform::web
