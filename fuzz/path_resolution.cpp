// Paths from records, walked as the confined paths walk them, in a folder
// with links that lead inside, out, nowhere and round in circles.

#include "FuzzCheck.h"

#include "platform/core/Errors.h"
#include "platform/core/PathResolution.h"

#include <unistd.h>

#include <filesystem>
#include <string>

using kelo::fuzz::Require;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path top = fs::temp_directory_path() / ("kelo-fuzz-paths-" + std::to_string(::getpid()));
    fs::path root = top / "root";

    Folder() {
        fs::remove_all(top);
        fs::create_directories(root / "a" / "b");
        fs::create_directories(top / "outside");
        fs::create_directory_symlink("a", root / "in");
        fs::create_directory_symlink("../outside", root / "out");
        fs::create_directory_symlink("../..", root / "a" / "up");
        fs::create_symlink("../outside/new", root / "dangling");
        fs::create_symlink("loop", root / "loop");
        root = fs::canonical(root);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(top, ignored);
    }

    static const Folder& Instance() {
        static const Folder folder;
        return folder;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = Folder::Instance();
    const std::string text(kelo::fuzz::AsText(data, size));
    using platform::core::PathResolution;
    if (text.find('\0') != std::string::npos) return 0;  // refused before any walk
    fs::path resolved;
    try {
        resolved = PathResolution::Resolve(folder.root / text, "path");
    } catch (const platform::core::ArgumentException&) {
        return 0;
    } catch (const std::exception& error) {
        Require(false, "a path refused with another error than an argument error", error.what());
    }
    Require(resolved.is_absolute(), "a walk that ends in a relative path", resolved.string());
    // Nothing on the walked path leads elsewhere any more, so what lies
    // below the root by its components lies there on the disk.
    Require(PathResolution::Resolve(resolved, "path") == resolved, "a walked path still has links", resolved.string());
    if (!PathResolution::StrictlyBelow(folder.root, resolved)) return 0;
    std::error_code error;
    for (auto at = resolved; at != folder.root; at = at.parent_path()) {
        Require(!fs::is_symlink(fs::symlink_status(at, error)), "a link below the root on an accepted path",
                at.string());
    }
    return 0;
}
