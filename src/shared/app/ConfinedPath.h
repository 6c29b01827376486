#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace kelo {

// Builds file paths from names that come from records (and so possibly from
// the cloud) without letting them leave the folder they belong in.
class ConfinedPath {
public:
    // One name to join, with the parameter it came from for the error.
    struct Part {
        std::string_view name;
        std::string_view paramName;
    };

    // Throws ArgumentException naming paramName unless name is one plain
    // path component: not empty, not "." or "..", and without '/', '\\' or NUL.
    static void CheckName(std::string_view name, std::string_view paramName);

    // folder / parts..., each part checked with CheckName; throws
    // ArgumentException as well when an existing link on the way leads out
    // of folder.
    static std::filesystem::path Join(const std::filesystem::path& folder, std::initializer_list<Part> parts);

    // The path with "." and ".." and symbolic links resolved (also those
    // after a missing component); throws ArgumentException naming paramName
    // unless it lies strictly below root (root itself is refused too), and
    // when it cannot be followed (a name too long, a loop of links). A
    // relative path is taken relative to root.
    static std::filesystem::path Inside(const std::filesystem::path& root, const std::filesystem::path& path,
                                        std::string_view paramName);
};

} // namespace kelo
