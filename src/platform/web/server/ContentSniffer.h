#pragma once

#include <cstddef>
#include <string_view>

namespace platform::web {

// The kinds of user file the server recognises by their first bytes. The
// type a browser or a file name claims is never trusted.
enum class FileKind { Unknown, Jpeg, Png, Gif, Webp, Heic, Mp4, QuickTime, Pdf };

// How many leading bytes SniffFileKind looks at.
inline constexpr std::size_t kSniffBytes = 16;

FileKind SniffFileKind(std::string_view head);

// "image/jpeg", ...; "application/octet-stream" for Unknown.
std::string_view ContentTypeOf(FileKind kind);

// "jpg", ...; "bin" for Unknown.
std::string_view ExtensionOf(FileKind kind);

} // namespace platform::web
