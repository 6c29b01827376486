#include "head/app/ImageAddresses.h"

#include "platform/core/Errors.h"
#include "platform/forms/Image.h"
#include "platform/web/server/CapabilityRegistry.h"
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

std::string ImageAddresses::UrlOf(const platform::forms::ImageSource& source) {
    const auto* file = platform::forms::KindCast<platform::forms::FileImageSource>(&source);
    if (!file || file->File().empty()) return {};
    const std::filesystem::path path(file->File());
    // A plain name is the bundle's; anything with a folder is the records'.
    if (!path.has_parent_path()) return BundleUrl(file->File());
    return RecordFileUrl(path);
}

std::string ImageAddresses::BundleUrl(const std::string& name) const {
    if (!IsImageName(name)) return {};
    return bundle_.AddressOf(name);
}

std::string ImageAddresses::RecordFileUrl(const std::filesystem::path& path) {
    if (recordsRoot_.empty()) return {};
    std::filesystem::path inside;
    try {
        inside = ConfinedPath::Inside(recordsRoot_, path, "path");
    } catch (const platform::core::ArgumentException&) {
        return {};
    }
    if (const auto known = fileUrls_.find(inside); known != fileUrls_.end()) return known->second;
    std::error_code error;
    if (!std::filesystem::is_regular_file(inside, error)) return {};
    std::string url;
    try {
        url = "/f/" + files_.Register(inside, inside.filename().string());
    } catch (const platform::core::ArgumentException&) {
        return {};
    }
    fileUrls_.emplace(std::move(inside), url);
    return url;
}

} // namespace kelo::head
