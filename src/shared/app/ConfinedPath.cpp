#include "shared/app/ConfinedPath.h"

#include "platform/core/Errors.h"
#include "platform/core/PathResolution.h"

#include <string>

namespace kelo {

using platform::core::ArgumentException;
using platform::core::PathResolution;

void ConfinedPath::CheckName(std::string_view name, std::string_view paramName) {
    const std::string param(paramName);
    if (name.empty()) throw ArgumentException("A file or folder name is required", param);
    if (name == "." || name == "..")
        throw ArgumentException("The name '" + std::string(name) + "' does not name a file or folder", param);
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        throw ArgumentException("The name '" + std::string(name) + "' must not contain a path separator", param);
}

std::filesystem::path ConfinedPath::Join(const std::filesystem::path& folder, std::initializer_list<Part> parts) {
    std::filesystem::path result = folder;
    std::string_view lastParam;
    for (const auto& part : parts) {
        CheckName(part.name, part.paramName);
        result /= part.name;
        lastParam = part.paramName;
    }
    // Plain names can still pass through a link that leads elsewhere.
    if (parts.size() != 0) (void)Inside(folder, std::filesystem::absolute(result), lastParam);
    return result;
}

std::filesystem::path ConfinedPath::Inside(const std::filesystem::path& root, const std::filesystem::path& path,
                                           std::string_view paramName) {
    if (path.empty()) throw ArgumentException("A folder path is required", std::string(paramName));
    if (path.native().find('\0') != std::string::npos)
        throw ArgumentException("The path must not contain NUL", std::string(paramName));
    // Every link on the way is followed, so none inside the root can lead out of it.
    const auto base = PathResolution::Resolve(root, paramName);
    const auto full = PathResolution::Resolve(path.is_absolute() ? path : root / path, paramName);
    if (!PathResolution::StrictlyBelow(base, full))
        throw ArgumentException("The path '" + path.string() + "' does not lie inside '" + base.string() + "'",
                                std::string(paramName));
    return full;
}

} // namespace kelo
