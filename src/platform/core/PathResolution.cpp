#include "platform/core/PathResolution.h"

#include "platform/core/Errors.h"

#include <climits>
#include <optional>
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
    // Most walks below a resolved folder are of one name.
    if (path.native().find('/') == std::string::npos) {
        if (!path.empty()) pending.push_back(path);
        return;
    }
    std::vector<fs::path> parts(path.begin(), path.end());
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.push_back(*part);
}

// Walks the components of rest from origin, a path already resolved; a
// refusal names written, or origin / rest. When last is given, it holds the
// status of where the walk ends if its last step looked at it, and none
// otherwise.
fs::path Walk(const fs::path& origin, const fs::path& rest, const fs::path* written, std::string_view paramName,
              std::optional<fs::file_status>* last = nullptr) {
    // Made only for a refusal: a walk of one name should not build it.
    const auto path = [&] { return written ? *written : origin / rest; };
    fs::path current = origin;
    std::error_code error;
    std::vector<fs::path> pending;
    PushReversed(pending, rest);
    int links = 0;
    // Once the walk has gone through a missing name or past a file, the
    // system's walk of the same path finds nothing at its end.
    bool broken = false;
    while (!pending.empty()) {
        const auto name = std::move(pending.back());
        pending.pop_back();
        if (last) last->reset();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            current = current.parent_path();
            continue;
        }
        // Checked here: below a missing folder the system reports such a
        // name as missing, and only creating it would fail.
        if (name.native().size() > NAME_MAX) Refuse(path(), "a name is longer than 255 bytes", paramName);
        auto next = current / name;
        const auto status = fs::symlink_status(next, error);
        // Below a missing folder or a file nothing exists, and nothing can lead elsewhere.
        if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
            Refuse(path(), error.message(), paramName);
        if (!error && fs::is_symlink(status)) {
            if (++links > kMaxLinks) Refuse(path(), "too many symbolic links", paramName);
            const auto target = fs::read_symlink(next, error);
            if (error) Refuse(path(), error.message(), paramName);
            if (target.is_absolute()) current = target.root_path();
            PushReversed(pending, target.relative_path());
            continue;
        }
        if (error || (!pending.empty() && !fs::is_directory(status))) broken = true;
        // Not a link: what a stat of the walk's end would tell.
        if (last) *last = error ? fs::file_status(fs::file_type::not_found) : status;
        current = std::move(next);
    }
    if (last && broken) *last = fs::file_status(fs::file_type::not_found);
    return current;
}

} // namespace

fs::path PathResolution::Resolve(const fs::path& path, std::string_view paramName) {
    std::error_code error;
    const auto start = fs::absolute(path, error);
    if (error) Refuse(path, error.message(), paramName);
    return Walk(start.root_path(), start.relative_path(), &path, paramName);
}

fs::path PathResolution::ResolveBelow(const fs::path& resolved, const fs::path& relative, std::string_view paramName) {
    return Walk(resolved, relative, nullptr, paramName);
}

fs::path PathResolution::ResolveBelow(const fs::path& resolved, const fs::path& relative, std::string_view paramName,
                                      std::optional<fs::file_status>& last) {
    return Walk(resolved, relative, nullptr, paramName, &last);
}

bool PathResolution::StrictlyBelow(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end() && !r->empty(); ++r, ++p)
        if (p == path.end() || *p != *r) return false;
    return p != path.end() && !p->empty();
}

} // namespace platform::core
