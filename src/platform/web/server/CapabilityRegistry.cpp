/*
 * Hands out random ids for files below the shared folders and opens the files again by id.
 * Register stores the resolved path with the file's identity; Find looks up the entry and checks
 * the path anew, and Serves and Open build on it and compare the identity too. The mutex guards
 * entries_ alone: roots_ is filled in the constructor and only read afterwards, and file system
 * calls are made outside the lock.
 */
#include "platform/web/server/CapabilityRegistry.h"

#include "platform/web/server/Secrets.h"

#include "platform/core/Errors.h"
#include "platform/core/PathResolution.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace platform::web {

namespace {

constexpr std::size_t kIdBytes = 16;

// Of a path (dirfd AT_FDCWD) or of an open file (empty path).
std::optional<CapabilityRegistry::Entry::Identity> IdentityOf(int dirfd, const char* path) {
    struct statx info {};
    // With an empty path this flag makes statx describe the descriptor itself.
    const int flags = *path ? 0 : AT_EMPTY_PATH;
    if (::statx(dirfd, path, flags, STATX_INO | STATX_BTIME | STATX_CTIME, &info) != 0) return std::nullopt;
    // The birth time where the file system reports one. The change time used otherwise also moves
    // when the same file is written or its mode changes, and the id then no longer matches.
    const auto& time = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime;
    return CapabilityRegistry::Entry::Identity{(std::uint64_t{info.stx_dev_major} << 32) | info.stx_dev_minor,
                                               info.stx_ino, time.tv_sec, time.tv_nsec};
}

} // namespace

// Resolved once here, so that they compare with the resolved paths in Confined.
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
                                         bool attachment, Use use) {
    auto confined = Confined(path);
    if (!confined) throw core::ArgumentException("The file is not inside a shared folder", "path");
    const auto identity = IdentityOf(AT_FDCWD, confined->c_str());
    if (!identity) throw core::ArgumentException("The file is not there", "path");
    auto id = RandomHex(kIdBytes);
    std::unique_lock lock(mutex_);
    entries_[id] = Entry{std::move(*confined), std::move(downloadName), attachment, use, *identity};
    return id;
}

void CapabilityRegistry::RetainShown(const std::unordered_set<std::string>& shown) {
    std::unique_lock lock(mutex_);
    // Ids for a single download are kept, since the screen never lists them as shown.
    std::erase_if(entries_, [&](const auto& item) { return item.second.use == Use::Shown && !shown.contains(item.first); });
}

bool CapabilityRegistry::HasShown() const {
    std::shared_lock lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& item) { return item.second.use == Use::Shown; });
}

bool CapabilityRegistry::Serves(std::string_view id) const {
    const auto entry = Find(id);
    // A file that is gone has no identity, which compares unequal to the stored one. The check
    // does not use up a download's id.
    return entry && IdentityOf(AT_FDCWD, entry->path.c_str()) == entry->identity;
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
        // Copied, so that the entry stays usable after the lock is released, even if another
        // thread revokes the id.
        entry = found->second;
    }
    auto confined = Confined(entry->path);
    // The stored path was already resolved, so a different result means that a link now lies on
    // the way, even if it leads inside a root.
    if (!confined || *confined != entry->path) return std::nullopt;
    return entry;
}

CapabilityRegistry::OpenFile::~OpenFile() {
    if (descriptor >= 0) ::close(descriptor);
}

std::shared_ptr<const CapabilityRegistry::OpenFile> CapabilityRegistry::Open(std::string_view id) {
    auto entry = Find(id);
    if (!entry) return nullptr;
    const auto root = std::find_if(roots_.begin(), roots_.end(), [&](const auto& folder) {
        return core::PathResolution::StrictlyBelow(folder, entry->path);
    });
    if (root == roots_.end()) return nullptr;

    // Created before anything is opened: its destructor closes the descriptor on every early
    // return below.
    auto file = std::make_shared<OpenFile>();
    file->descriptor = ::open(root->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto relative = entry->path.lexically_relative(*root);
    // Each part is opened relative to the folder before it, which is then closed: for "a/b.pdf"
    // the root, then "a", then "b.pdf". A failed step leaves -1, which ends the loop.
    for (auto part = relative.begin(); file->descriptor >= 0 && part != relative.end(); ++part) {
        const bool last = std::next(part) == relative.end();
        // O_NONBLOCK keeps the open from waiting on a pipe without a writer; the S_ISREG check
        // below then turns the pipe down.
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
        const int next = ::openat(file->descriptor, part->c_str(), flags);
        ::close(file->descriptor);
        file->descriptor = next;
    }
    if (file->descriptor < 0 || ::fstat(file->descriptor, &file->info) != 0 || !S_ISREG(file->info.st_mode))
        return nullptr;
    // Asked of the open descriptor rather than the path, so the file compared is the very one that
    // will be read.
    if (IdentityOf(file->descriptor, "") != entry->identity) {
        Revoke(id);
        return nullptr;
    }
    // Reached only once the file is open and matches, so a failed open above does not use up the
    // id.
    if (entry->use == Use::Once) Revoke(id);
    file->entry = std::move(*entry);
    return file;
}

} // namespace platform::web
