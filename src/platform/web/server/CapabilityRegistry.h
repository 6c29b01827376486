#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::web {

// The user files a browser may fetch, each behind an opaque random id
// (/f/{id}), so that no address ever carries a path. The renderers register
// the files they show on the main thread; the HTTP threads look them up.
class CapabilityRegistry {
public:
    struct Entry {
        std::filesystem::path path;  // absolute, inside one of the roots
        std::string downloadName;    // the name a download gets
        bool attachment = false;     // download rather than show
    };

    // Files may only come from below these folders.
    explicit CapabilityRegistry(std::vector<std::filesystem::path> roots);

    // A new id for the file; throws core::ArgumentException when the path
    // (links resolved) is not strictly below a root.
    std::string Register(const std::filesystem::path& path, std::string downloadName, bool attachment = false);

    void Revoke(std::string_view id);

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
    std::shared_ptr<const OpenFile> Open(std::string_view id) const;

private:
    std::optional<std::filesystem::path> Confined(const std::filesystem::path& path) const;

    std::vector<std::filesystem::path> roots_;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace platform::web
