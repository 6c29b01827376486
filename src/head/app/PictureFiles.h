#pragma once

#include "platform/core/DateTime.h"

#include <filesystem>
#include <optional>

namespace kelo::head {

// Pictures and videos the owner hands over: pictures read and written
// again (JPEG through libjpeg-turbo, PNG through cairo; nothing else is
// decoded), and the dates they were taken.

// Writes the JPEG or PNG picture at source to target as PNG (asPng) or as
// JPEG at full quality; a JPEG keeps the source's EXIF block, and with it
// the date the picture was taken. False, with nothing written, when the
// source is no picture this can read, is larger than MaxPicturePixels, or
// the target cannot be written.
bool ReencodePicture(const std::filesystem::path& source, const std::filesystem::path& target, bool asPng);

// When the picture was taken, by its EXIF DateTimeOriginal (the camera's
// local time); nothing without one.
std::optional<platform::core::DateTime> PictureTakenDate(const std::filesystem::path& file);

// When an MP4 or QuickTime video was made, by its movie header (local
// time); nothing without one, or with the header's "unknown" (0).
std::optional<platform::core::DateTime> VideoCreationDate(const std::filesystem::path& file);

} // namespace kelo::head
