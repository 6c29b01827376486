#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::web {

inline constexpr std::size_t kMaxUploadNameBytes = 255;

// The file name a browser sent with an upload, reduced to something safe to
// show and to write into JSON: its last path component, as well-formed
// UTF-8 (ill-formed bytes become U+FFFD), without control characters, and
// cut to at most kMaxUploadNameBytes bytes at a character boundary.
std::string UploadDisplayName(std::string_view name);

} // namespace platform::web
