#include "platform/core/PathResolution.h"

#include "platform/core/Errors.h"

#include <climits>
#include <string>
#include <system_error>
#include <vector>

namespace platform::core {

namespace {

namespace fs = std::filesystem;

// As the kernel's limit on links followed in one walk.
constexpr int kMaxLinks = 40;

[[noreturn]] void Refuse(const fs::path& path, const std::string& why, std::string_view paramName) {
    throw ArgumentException("The path '" + path.string() + "' cannot be followed: " + why, std::string(paramName));
}

// The components still to walk, the next one last.
void PushReversed(std::vector<fs::path>& pending, const fs::path& path) {
    std::vector<fs::path> parts(path.begin(), path.end());
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.push_back(*part);
}

// Walks the components of rest from current, a path already resolved; path
// names the whole walk in a refusal.
fs::path Walk(fs::path current, const fs::path& rest, const fs::path& path, std::string_view paramName) {
    std::error_code error;
    std::vector<fs::path> pending;
    PushReversed(pending, rest);
    int links = 0;
    while (!pending.empty()) {
        const auto name = std::move(pending.back());
        pending.pop_back();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            current = current.parent_path();
            continue;
        }
        // Checked here: below a missing folder the system reports such a
        // name as missing, and only creating it would fail.
        if (name.native().size() > NAME_MAX) Refuse(path, "a name is longer than 255 bytes", paramName);
        auto next = current / name;
        const auto status = fs::symlink_status(next, error);
        // Below a missing folder or a file nothing exists, and nothing can lead elsewhere.
        if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
            Refuse(path, error.message(), paramName);
        if (!error && fs::is_symlink(status)) {
            if (++links > kMaxLinks) Refuse(path, "too many symbolic links", paramName);
            const auto target = fs::read_symlink(next, error);
            if (error) Refuse(path, error.message(), paramName);
            if (target.is_absolute()) current = target.root_path();
            PushReversed(pending, target.relative_path());
            continue;
        }
        current = std::move(next);
    }
    return current;
}

} // namespace

fs::path PathResolution::Resolve(const fs::path& path, std::string_view paramName) {
    std::error_code error;
    const auto start = fs::absolute(path, error);
    if (error) Refuse(path, error.message(), paramName);
    return Walk(start.root_path(), start.relative_path(), path, paramName);
}

fs::path PathResolution::ResolveBelow(const fs::path& resolved, const fs::path& relative, std::string_view paramName) {
    return Walk(resolved, relative, resolved / relative, paramName);
}

bool PathResolution::StrictlyBelow(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end() && !r->empty(); ++r, ++p)
        if (p == path.end() || *p != *r) return false;
    return p != path.end() && !p->empty();
}

} // namespace platform::core
