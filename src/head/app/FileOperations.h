#pragma once

#include <filesystem>
#include <istream>

// The file operations under the storage services of this platform. None of
// them leaves a half-written target behind: content goes to a temporary file
// beside the target first and is renamed into place.
namespace kelo::head::files {

// Creates the folder with its missing parents. Throws
// platform::core::Exception naming the folder when it cannot.
void EnsureFolder(const std::filesystem::path& folder);

// As EnsureFolder, but reports a failure as false and a warning in the log.
bool TryEnsureFolder(const std::filesystem::path& folder);

// Writes all of content to target, replacing an existing file only once the
// new content is complete. Throws platform::core::Exception naming the file
// when the content cannot be read or written.
void WriteReplacing(const std::filesystem::path& target, std::istream& content);

// Copies source to target, replacing an existing target. False (and a
// warning in the log) on any failure; an existing target is then untouched.
bool CopyReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies source to target; false when the target exists or anything fails.
bool CopyNew(const std::filesystem::path& source, const std::filesystem::path& target);

// Moves source to target; false when the target exists or anything fails.
bool MoveNew(const std::filesystem::path& source, const std::filesystem::path& target);

// Removes the file if it is there. Throws platform::core::Exception naming
// the file when it is there but cannot be removed.
void RemoveFileIfExists(const std::filesystem::path& file);

// Removes the folder with everything in it if it is there. A failure is
// logged, not thrown: what is left is only unreachable files.
void RemoveTreeIfExists(const std::filesystem::path& folder) noexcept;

} // namespace kelo::head::files
