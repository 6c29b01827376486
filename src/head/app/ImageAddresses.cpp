#include "head/app/ImageAddresses.h"

#include "platform/core/Errors.h"
#include "platform/forms/Image.h"
#include "platform/web/server/CapabilityRegistry.h"
#include "platform/web/server/HttpServer.h"
#include "platform/web/server/StaticAssets.h"
#include "shared/app/ConfinedPath.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <utility>

namespace kelo::head {

namespace {

constexpr std::array<std::string_view, 6> ImageExtensions{".png", ".jpg", ".jpeg", ".gif", ".svg", ".webp"};

bool IsImageName(const std::filesystem::path& name) {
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
    const auto side = [](int pixels) { return std::to_string(std::min(pixels, platform::web::HttpServer::MaxThumbnailSide)); };
    return "/t/" + id + "?w=" + side(pixelWidth) + "&h=" + side(pixelHeight);
}

bool ImageAddresses::MayComeLater(const platform::forms::ImageSource& source) {
    const auto* file = platform::forms::KindCast<platform::forms::FileImageSource>(&source);
    return file && std::filesystem::path(file->File()).has_parent_path();
}

std::string ImageAddresses::BundleUrl(const std::string& name) const {
    if (!IsImageName(name)) return {};
    return bundle_.AddressOf(name);
}

std::string ImageAddresses::RecordFileId(const std::filesystem::path& path) {
    if (recordsRoot_.empty()) return {};
    std::filesystem::path inside;
    try {
        inside = ConfinedPath::Inside(recordsRoot_, path, "path");
    } catch (const platform::core::ArgumentException&) {
        return {};
    }
    // An id that left the screen, or whose file was replaced since, is not
    // used again: the file gets a new one.
    if (const auto known = fileIds_.find(inside); known != fileIds_.end()) {
        if (files_.Serves(known->second)) return known->second;
        files_.Revoke(known->second);
        fileIds_.erase(known);
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(inside, error)) return {};
    std::string id;
    try {
        id = files_.Register(inside, inside.filename().string());
    } catch (const platform::core::ArgumentException&) {
        return {};
    }
    fileIds_.emplace(std::move(inside), id);
    return id;
}

} // namespace kelo::head
