/*
 * Maps image sources to the addresses a browser can fetch. A name without a folder goes to the
 * static bundle; a path with one is confined to the records folder and registered for a capability
 * id. RecordFile is the single gate for record files: addresses and pixel sizes both go through
 * it, so a stale id is replaced before either is answered. Two maps hold the state, ids by
 * confined path and sizes by id, and an id must leave both together.
 */
#include "head/app/ImageAddresses.h"

#include "head/app/PictureCodec.h"
#include "platform/core/Errors.h"
#include "platform/forms/Image.h"
#include "platform/web/server/CapabilityRegistry.h"
#include "platform/web/server/HttpServer.h"
#include "platform/web/server/StaticAssets.h"
#include "shared/app/ConfinedPath.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace kelo::head {

namespace {

constexpr std::array<std::string_view, 6> ImageExtensions{".png", ".jpg", ".jpeg", ".gif", ".svg", ".webp"};

bool IsImageName(const std::filesystem::path& name) {
    // Setting bit 0x20 lowers an ASCII letter and leaves the dot alone, so ".PNG" matches ".png":
    // 'P' is 0x50 and becomes 0x70, 'p'. Differing lengths never match.
    const std::string extension = name.extension().string();
    return std::ranges::any_of(ImageExtensions, [&](std::string_view known) {
        return std::ranges::equal(extension, known, [](char a, char b) { return (a | 0x20) == b; });
    });
}

} // namespace

ImageAddresses::ImageAddresses(const platform::web::StaticAssets& bundle, platform::web::CapabilityRegistry& files,
                               std::filesystem::path recordsRoot)
    : bundle_(bundle), files_(files), recordsRoot_(std::move(recordsRoot)) {}

std::string ImageAddresses::UrlOf(const platform::forms::ImageSource& source) { return ThumbnailUrlOf(source, 0, 0); }

std::string ImageAddresses::ThumbnailUrlOf(const platform::forms::ImageSource& source, int pixelWidth,
                                           int pixelHeight) {
    const auto* file = platform::forms::KindCast<platform::forms::FileImageSource>(&source);
    if (!file || file->File().empty()) return {};
    const std::filesystem::path path(file->File());
    // A plain name is the bundle's; anything with a folder is the records'.
    if (!path.has_parent_path()) return BundleUrl(file->File());
    const std::string id = RecordFileId(path);
    if (id.empty()) return {};
    if (pixelWidth <= 0 || pixelHeight <= 0) return "/f/" + id;
    // Each side is capped on its own, so a request for 5000 by 300 becomes w=4096&h=300 rather
    // than being scaled down in proportion.
    const auto side = [](int pixels) { return std::to_string(std::min(pixels, platform::web::HttpServer::MaxThumbnailSide)); };
    return "/t/" + id + "?w=" + side(pixelWidth) + "&h=" + side(pixelHeight);
}

bool ImageAddresses::MayComeLater(const platform::forms::ImageSource& source) {
    const auto* file = platform::forms::KindCast<platform::forms::FileImageSource>(&source);
    return file && std::filesystem::path(file->File()).has_parent_path();
}

std::string ImageAddresses::BundleUrl(const std::string& name) const {
    // The extension is checked before the bundle is asked, so assets that are not images get no
    // address here.
    if (!IsImageName(name)) return {};
    return bundle_.AddressOf(name);
}

std::optional<platform::web::PixelSize> ImageAddresses::PixelSizeOf(const platform::forms::ImageSource& source) {
    const auto* file = platform::forms::KindCast<platform::forms::FileImageSource>(&source);
    if (!file || !std::filesystem::path(file->File()).has_parent_path()) return std::nullopt;
    // This lookup must come before the one in pixelSizes_: it drops an id that is no longer served
    // along with its size, so the size found below belongs to the file as it is now.
    const auto* known = RecordFile(file->File());
    if (!known) return std::nullopt;
    if (const auto kept = pixelSizes_.find(known->second); kept != pixelSizes_.end()) return kept->second;
    // The header and the markers up to the first scan; EXIF blocks are at most 64 KiB each.
    std::string head(std::size_t{1} << 20, '\0');
    std::ifstream in(known->first, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::optional<platform::web::PixelSize> size;
    if (const auto sides = UprightPictureSize(head)) size = platform::web::PixelSize{sides->first, sides->second};
    // A failed measurement is kept as well, so a file without a readable size is not opened again
    // until its id changes.
    pixelSizes_.emplace(known->second, size);
    return size;
}

std::string ImageAddresses::RecordFileId(const std::filesystem::path& path) {
    const auto* known = RecordFile(path);
    return known ? known->second : std::string();
}

// Returns a pointer into fileIds_. Map nodes do not move when others are added or removed, so it
// stays valid until a later call finds this file's id unserved and erases the entry. Callers here
// use it at once and do not store it.
const std::pair<const std::filesystem::path, std::string>* ImageAddresses::RecordFile(const std::filesystem::path& path) {
    if (recordsRoot_.empty()) return nullptr;
    std::filesystem::path inside;
    try {
        inside = ConfinedPath::Inside(recordsRoot_, path, "path");
    } catch (const platform::core::ArgumentException&) {
        return nullptr;
    }
    // An id that left the screen, or whose file was replaced since, is not
    // used again: the file gets a new one.
    if (const auto known = fileIds_.find(inside); known != fileIds_.end()) {
        if (files_.Serves(known->second)) return &*known;
        // The id is still read from the map entry for the first two steps, so that entry has to be
        // erased last.
        files_.Revoke(known->second);
        pixelSizes_.erase(known->second);
        fileIds_.erase(known);
    }
    // The error code form does not throw: a missing or unreachable file simply counts as not
    // regular.
    std::error_code error;
    if (!std::filesystem::is_regular_file(inside, error)) return nullptr;
    std::string id;
    try {
        id = files_.Register(inside, inside.filename().string());
    } catch (const platform::core::ArgumentException&) {
        return nullptr;
    }
    return &*fileIds_.emplace(std::move(inside), std::move(id)).first;
}

} // namespace kelo::head
