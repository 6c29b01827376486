#pragma once

#include <sys/stat.h>

#include <cstdint>

#include <filesystem>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform::web {

// The user files a browser may fetch, each behind an opaque random id
// (/f/{id}), so that no address ever carries a path. The renderers register
// the files they show on the main thread; the HTTP threads look them up.
// An id names the very file it was made for: once that file is deleted or
// replaced, a new file at the same path is not served under it. An id for
// the screen goes once the screen no longer shows it (RetainShown); one for
// a download goes with its first fetch.
class CapabilityRegistry {
public:
    enum class Use { Shown, Once };

    struct Entry {
        std::filesystem::path path;  // absolute, inside one of the roots
        std::string downloadName;    // the name a download gets
        bool attachment = false;     // download rather than show
        Use use = Use::Shown;
        // The file the id was made for: a freed inode number is soon
        // given to a new file, its birth (or status change) time is not.
        struct Identity {
            std::uint64_t device = 0, inode = 0;
            std::int64_t seconds = 0;
            std::uint32_t nanoseconds = 0;
            bool operator==(const Identity&) const = default;
        } identity;
    };

    // Files may only come from below these folders.
    explicit CapabilityRegistry(std::vector<std::filesystem::path> roots);

    // A new id for the file; throws core::ArgumentException when the path
    // (links resolved) is not strictly below a root.
    // The same for a file that is gone.
    std::string Register(const std::filesystem::path& path, std::string downloadName, bool attachment = false,
                         Use use = Use::Shown);

    void Revoke(std::string_view id);
    // Revokes every id for the screen that is not among those it shows now.
    void RetainShown(const std::unordered_set<std::string>& shown);
    bool HasShown() const;
    // Whether the id still names the file now at its path.
    bool Serves(std::string_view id) const;

    // The entry, after checking again that its path is still inside a root
    // (a folder on the way may have been replaced by a link since).
    std::optional<Entry> Find(std::string_view id) const;

    // A file of the registry, open for reading, with what was opened.
    struct OpenFile {
        Entry entry;
        int descriptor = -1;
        struct stat info {};
        OpenFile() = default;
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;
        ~OpenFile();
    };
    // The entry's file, opened from its root one folder at a time without
    // following a link, or nothing when it is gone, is reached through a
    // link or is not a regular file.
    // A file replaced since its id was made, counts as gone; a download's
    // id is used up.
    std::shared_ptr<const OpenFile> Open(std::string_view id);

private:
    std::optional<std::filesystem::path> Confined(const std::filesystem::path& path) const;

    std::vector<std::filesystem::path> roots_;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace platform::web
