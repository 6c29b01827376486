#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::core {

// Where a path really leads, for confining paths to a folder.
class PathResolution {
public:
    // The absolute path walked as the system walks it: every existing
    // component that is a symbolic link is replaced by its target (also a
    // dangling one, and also after a missing component, so that
    // "missing/../link" is resolved), ".." goes up from where the walk really
    // is, and missing components are kept as they are written. A relative
    // path is taken relative to the working folder. Throws ArgumentException
    // naming paramName when the path cannot be walked (a name over 255 bytes,
    // a loop of links, no permission).
    static std::filesystem::path Resolve(const std::filesystem::path& path, std::string_view paramName);

    // Resolve(resolved / relative) for a path Resolve returned, without
    // walking resolved again: for many names in one folder.
    static std::filesystem::path ResolveBelow(const std::filesystem::path& resolved,
                                              const std::filesystem::path& relative, std::string_view paramName);

    // As ResolveBelow, and the status that a stat of resolved / relative would
    // give (not found once the walk went through a missing name or past a
    // file), when the walk's last step read it; none when the walk ended on
    // "." or "..", or on a link to a root. Spares a second walk of the path.
    static std::filesystem::path ResolveBelow(const std::filesystem::path& resolved,
                                              const std::filesystem::path& relative, std::string_view paramName,
                                              std::optional<std::filesystem::file_status>& last);

    // True when path lies below root (not at root itself), component by
    // component; both should be resolved.
    static bool StrictlyBelow(const std::filesystem::path& root, const std::filesystem::path& path);
};

} // namespace platform::core
