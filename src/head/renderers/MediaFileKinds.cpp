/*
 * Sorts a file name into picture, video, PDF, text or plain download by its extension alone,
 * without looking at the file's content.
 */
#include "head/renderers/MediaFileKinds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace kelo::head {

namespace {

// HEIC pictures show in few browsers: they are files to download.
constexpr std::array<std::string_view, 5> kPictureExtensions{"jpg", "jpeg", "png", "gif", "webp"};
constexpr std::array<std::string_view, 3> kVideoExtensions{"mp4", "mov", "m4v"};

// The comparison is exact, so the tables must stay in lower case and without dots.
template <std::size_t N>
bool IsOneOf(const std::string& extension, const std::array<std::string_view, N>& extensions) {
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

} // namespace

// Only the part after the last dot counts: "Photo.JPG" becomes "jpg", a picture, while "a.tar.gz"
// gives "gz", a download. No name, no dot or nothing after the dot also means download.
MediaFileKind MediaFileKindOf(const std::optional<std::string>& fileName) {
    if (!fileName) return MediaFileKind::Download;
    const auto dot = fileName->rfind('.');
    if (dot == std::string::npos) return MediaFileKind::Download;
    std::string extension = fileName->substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (IsOneOf(extension, kPictureExtensions)) return MediaFileKind::Picture;
    if (IsOneOf(extension, kVideoExtensions)) return MediaFileKind::Video;
    if (extension == "pdf") return MediaFileKind::Pdf;
    if (extension == "txt") return MediaFileKind::Text;
    return MediaFileKind::Download;
}

} // namespace kelo::head
