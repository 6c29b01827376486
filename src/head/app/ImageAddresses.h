#pragma once

#include "platform/web/render/ElementRenderer.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace platform::forms {
class ImageSource;
}
namespace platform::web {
class CapabilityRegistry;
class StaticAssets;
} // namespace platform::web

namespace kelo::head {

// Where the browser fetches an image source from:
// - a bundle image by its plain file name (an image extension): the
//   bundle's static asset, addressed by its content hash (/s/{hash}/{name});
// - a file of the owner's records, by its absolute path or by a path
//   relative to the records folder: through a capability id (/f/{id}), one
//   per file while it is on screen and not replaced.
// Everything else has no address (empty): a name the bundle lacks, a path
// that leads out of the records folder (links resolved), a missing file, a
// source that is not a file. A record file shown in a list or a grid is
// fetched as a thumbnail of the cell's pixels (/t/{id}?w=W&h=H, the sides
// bounded to 1..4096); a bundle image is always fetched whole. Main thread
// only.
class ImageAddresses {
public:
    ImageAddresses(const platform::web::StaticAssets& bundle, platform::web::CapabilityRegistry& files,
                   std::filesystem::path recordsRoot);

    std::string UrlOf(const platform::forms::ImageSource& source);
    // The whole picture when a side is not positive.
    std::string ThumbnailUrlOf(const platform::forms::ImageSource& source, int pixelWidth, int pixelHeight);
    // Whether a source without an address may get one later: only a record
    // file, which may be written yet; the bundle's names are fixed.
    static bool MayComeLater(const platform::forms::ImageSource& source);
    // The upright size of a record file's JPEG or PNG, read from its header
    // once per address; none for a bundle image or anything else.
    std::optional<platform::web::PixelSize> PixelSizeOf(const platform::forms::ImageSource& source);

private:
    std::string BundleUrl(const std::string& name) const;
    // The file's capability id; empty when it has none.
    std::string RecordFileId(const std::filesystem::path& path);
    // The file's confined path and capability id; null when it has none.
    const std::pair<const std::filesystem::path, std::string>* RecordFile(const std::filesystem::path& path);

    const platform::web::StaticAssets& bundle_;
    platform::web::CapabilityRegistry& files_;
    std::filesystem::path recordsRoot_;
    std::map<std::filesystem::path, std::string> fileIds_;
    // By capability id: a replaced file gets a new one, so a size kept is its file's.
    std::map<std::string, std::optional<platform::web::PixelSize>> pixelSizes_;
};

} // namespace kelo::head
