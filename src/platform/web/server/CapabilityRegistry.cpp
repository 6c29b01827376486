#include "platform/web/server/CapabilityRegistry.h"

#include "platform/web/server/Secrets.h"

#include "platform/core/Errors.h"
#include "platform/core/PathResolution.h"

#include <mutex>

namespace platform::web {

namespace {

constexpr std::size_t kIdBytes = 16;

} // namespace

CapabilityRegistry::CapabilityRegistry(std::vector<std::filesystem::path> roots) {
    for (auto& root : roots) roots_.push_back(core::PathResolution::Resolve(root, "roots"));
}

std::optional<std::filesystem::path> CapabilityRegistry::Confined(const std::filesystem::path& path) const {
    if (!path.is_absolute()) return std::nullopt;
    std::filesystem::path resolved;
    try {
        resolved = core::PathResolution::Resolve(path, "path");
    } catch (const core::ArgumentException&) {
        return std::nullopt;
    }
    for (const auto& root : roots_)
        if (core::PathResolution::StrictlyBelow(root, resolved)) return resolved;
    return std::nullopt;
}

std::string CapabilityRegistry::Register(const std::filesystem::path& path, std::string downloadName,
                                         bool attachment) {
    auto confined = Confined(path);
    if (!confined) throw core::ArgumentException("The file is not inside a shared folder", "path");
    auto id = RandomHex(kIdBytes);
    std::unique_lock lock(mutex_);
    entries_[id] = Entry{std::move(*confined), std::move(downloadName), attachment};
    return id;
}

void CapabilityRegistry::Revoke(std::string_view id) {
    std::unique_lock lock(mutex_);
    entries_.erase(std::string(id));
}

std::optional<CapabilityRegistry::Entry> CapabilityRegistry::Find(std::string_view id) const {
    std::optional<Entry> entry;
    {
        std::shared_lock lock(mutex_);
        const auto found = entries_.find(std::string(id));
        if (found == entries_.end()) return std::nullopt;
        entry = found->second;
    }
    auto confined = Confined(entry->path);
    if (!confined || *confined != entry->path) return std::nullopt;
    return entry;
}

} // namespace platform::web
