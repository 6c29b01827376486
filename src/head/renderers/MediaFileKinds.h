#pragma once

#include <optional>
#include <string>

namespace kelo::head {

// What a browser can do with a vehicle's media file, told by its stored
// name's extension: show it as a picture, play it, show it in a frame
// (a PDF where the browser has a viewer, plain text), or only offer it for
// download.
enum class MediaFileKind { Picture, Video, Pdf, Text, Download };

MediaFileKind MediaFileKindOf(const std::optional<std::string>& fileName);

} // namespace kelo::head
