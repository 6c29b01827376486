#include "platform/web/server/ContentSniffer.h"

#include <array>

namespace platform::web {

namespace {

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.size() >= at + prefix.size() && text.substr(at, prefix.size()) == prefix;
}

// ISO base media files (MP4, QuickTime, HEIF) start with an "ftyp" box whose
// major brand tells them apart.
FileKind IsoMediaKind(std::string_view head) {
    const auto brand = head.substr(8, 4);
    constexpr std::array heif = {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"};
    for (std::string_view b : heif)
        if (brand == b) return FileKind::Heic;
    if (brand == "qt  ") return FileKind::QuickTime;
    return FileKind::Mp4;
}

} // namespace

FileKind SniffFileKind(std::string_view head) {
    if (StartsWith(head, 0, "\xFF\xD8\xFF")) return FileKind::Jpeg;
    if (StartsWith(head, 0, "\x89PNG\r\n\x1A\n")) return FileKind::Png;
    if (StartsWith(head, 0, "GIF87a") || StartsWith(head, 0, "GIF89a")) return FileKind::Gif;
    if (StartsWith(head, 0, "RIFF") && StartsWith(head, 8, "WEBP")) return FileKind::Webp;
    if (StartsWith(head, 0, "%PDF-")) return FileKind::Pdf;
    if (StartsWith(head, 4, "ftyp") && head.size() >= 12) return IsoMediaKind(head);
    // Old QuickTime files may begin with a movie or data box instead.
    if (StartsWith(head, 4, "moov") || StartsWith(head, 4, "mdat") || StartsWith(head, 4, "wide"))
        return FileKind::QuickTime;
    return FileKind::Unknown;
}

std::string_view ContentTypeOf(FileKind kind) {
    switch (kind) {
    case FileKind::Jpeg: return "image/jpeg";
    case FileKind::Png: return "image/png";
    case FileKind::Gif: return "image/gif";
    case FileKind::Webp: return "image/webp";
    case FileKind::Heic: return "image/heic";
    case FileKind::Mp4: return "video/mp4";
    case FileKind::QuickTime: return "video/quicktime";
    case FileKind::Pdf: return "application/pdf";
    case FileKind::Unknown: break;
    }
    return "application/octet-stream";
}

std::string_view ExtensionOf(FileKind kind) {
    switch (kind) {
    case FileKind::Jpeg: return "jpg";
    case FileKind::Png: return "png";
    case FileKind::Gif: return "gif";
    case FileKind::Webp: return "webp";
    case FileKind::Heic: return "heic";
    case FileKind::Mp4: return "mp4";
    case FileKind::QuickTime: return "mov";
    case FileKind::Pdf: return "pdf";
    case FileKind::Unknown: break;
    }
    return "bin";
}

} // namespace platform::web
