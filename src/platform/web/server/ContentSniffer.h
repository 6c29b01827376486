#pragma once

#include <cstddef>
#include <string_view>

namespace platform::web {

// The kinds of user file the server recognises by their first bytes. The
// type a browser or a file name claims is never trusted.
enum class FileKind {
    Unknown,
    Jpeg,
    Png,
    Gif,
    Webp,
    Heic,
    Avif,
    Mp4,
    QuickTime,
    Mp4Audio,
    Pdf,
    Docx,
    Xlsx,
    Pptx,
    OfficeOpenXml,  // an Office Open XML package whose parts did not show which
    OfficeBinary,   // the compound file of older Office documents
    Rtf,
    Text,           // UTF-8 text, CSV among it
};

// How many leading bytes SniffFileKind looks at: enough to walk the first
// entries of an Office Open XML package and to judge text.
inline constexpr std::size_t kSniffBytes = 4096;

// A head shorter than kSniffBytes is taken as the whole file.
FileKind SniffFileKind(std::string_view head);

// "image/jpeg", ...; "application/octet-stream" for Unknown.
std::string_view ContentTypeOf(FileKind kind);

// The type to serve a file of the kind with: as above, except that text
// which is an iCalendar file is text/calendar, so that a calendar takes it.
std::string_view ContentTypeOf(FileKind kind, std::string_view head);

// "jpg", ...; "bin" for Unknown.
std::string_view ExtensionOf(FileKind kind);

} // namespace platform::web
