// Paths from records confined to their folder, in a folder with links that
// lead inside, out, nowhere and round in circles.

#include "FuzzCheck.h"

#include "platform/core/Errors.h"
#include "platform/core/PathResolution.h"
#include "shared/app/ConfinedPath.h"

#include <unistd.h>

#include <filesystem>
#include <string>

using kelo::fuzz::Require;
namespace fs = std::filesystem;

namespace {

// Checks that ConfinedPath::Inside either refuses a path with an argument error or returns one
// strictly below the root with no links left to follow. Folder builds the directory tree on the
// first call of Instance, and later inputs in the same process share it unchanged until the
// destructor removes it at exit.
struct Folder {
    // The process id keeps fuzzers running side by side out of each other's tree. top must stay
    // declared before root, whose initializer uses it.
    fs::path top = fs::temp_directory_path() / ("kelo-fuzz-confined-" + std::to_string(::getpid()));
    fs::path root = top / "root";

    Folder() {
        fs::remove_all(top);
        fs::create_directories(root / "a" / "b");
        fs::create_directories(top / "outside");
        // Link targets count from the folder that holds the link: "in" leads to root/a, while a/up
        // leads to top, one level above the root.
        fs::create_directory_symlink("a", root / "in");
        fs::create_directory_symlink("../outside", root / "out");
        fs::create_directory_symlink("../..", root / "a" / "up");
        fs::create_symlink("../outside/new", root / "dangling");
        fs::create_symlink("loop", root / "loop");
    }
    ~Folder() {
        // The error_code form reports failure without throwing, as an exception leaving a
        // destructor would end the process.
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
    // The temporary folder may itself lie behind a link, so the root is resolved before the
    // accepted path is compared with it.
    const auto base = platform::core::PathResolution::Resolve(folder.root, "root");
    fs::path inside;
    try {
        inside = kelo::ConfinedPath::Inside(folder.root, text, "path");
    } catch (const platform::core::ArgumentException&) {
        return 0;
    } catch (const std::exception& error) {
        Require(false, "a path refused with another error than an argument error", error.what());
    }
    Require(platform::core::PathResolution::StrictlyBelow(base, inside), "a path accepted outside the root",
            inside.string());
    // Nothing on the accepted path leads elsewhere any more.
    Require(platform::core::PathResolution::Resolve(inside, "path") == inside, "an accepted path still has links",
            inside.string());
    return 0;
}
