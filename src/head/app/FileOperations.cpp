/*
 * Creates folders and writes, copies, moves and removes files for the storage services. New
 * content is built under a temporary name in the target's own folder and then renamed, which
 * readers see as one step. The replacing operations end in a plain rename, the "New" ones in
 * RenameNoReplace, which refuses a target that exists. Failures travel in two ways: EnsureFolder,
 * WriteReplacing and RemoveFileIfExists throw, while the others log a warning, and those with a
 * result return false.
 */
#include "head/app/FileOperations.h"

#include "platform/core/Errors.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace kelo::head::files {
namespace {

namespace fs = std::filesystem;
using platform::core::Log;

// A name beside target that no other writer uses.
fs::path TemporaryBeside(const fs::path& target) {
    // For a/photo.jpg this gives a/.photo.jpg.<guid>.tmp. Sharing the target's folder keeps both
    // names on one file system, which a rename needs.
    std::string name(1, '.');
    name.append(target.filename().string()).append(".").append(platform::core::Guid::NewGuid().ToString()).append(".tmp");
    return target.parent_path() / name;
}

// Used while another failure is being handled, and that one is to be reported, so an error here is
// dropped. A temporary that was not created is no error.
void Discard(const fs::path& temporary) noexcept {
    std::error_code ignored;
    fs::remove(temporary, ignored);
}

// The first argument starts the sentence: "Copying" gives "Copying 'a' to 'b' failed: " and the
// reason.
void Warn(std::string_view what, const fs::path& source, const fs::path& target, const std::error_code& error) {
    Log::Warning(std::string(what) + " '" + source.string() + "' to '" + target.string() + "' failed: " +
                 error.message());
}

// rename(2) that fails with EEXIST instead of replacing an existing target.
std::error_code RenameNoReplace(const fs::path& source, const fs::path& target) {
    // The kernel checks for the target and renames in one step, so no other writer can create the
    // target in between, as it could after a separate exists test.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return {};
    const int error = errno;
    // These two codes mean that the flag or the call is not supported. Others go back to the
    // caller: EEXIST for a taken target, EXDEV for another file system, which MoveNew looks for.
    if (error != EINVAL && error != ENOSYS) return {error, std::generic_category()};
    // The file system cannot rename without replacing; a hard link can.
    if (::link(source.c_str(), target.c_str()) != 0) return {errno, std::generic_category()};
    // Between link and unlink the file has both names. If the old name cannot go, the new one is
    // taken back, so a failed rename leaves the source as it was.
    if (::unlink(source.c_str()) != 0) {
        // Saved before the next unlink, which may overwrite errno.
        const std::error_code unlinkError(errno, std::generic_category());
        ::unlink(target.c_str());
        return unlinkError;
    }
    return {};
}

// Copies source to a temporary file beside target; the temporary's path, or
// empty (with error set) on failure.
fs::path CopyToTemporary(const fs::path& source, const fs::path& target, std::error_code& error) {
    const auto temporary = TemporaryBeside(target);
    fs::copy_file(source, temporary, fs::copy_options::none, error);
    if (error) {
        // A copy that broke off, for instance on a full disk, may have left part of the file.
        Discard(temporary);
        return {};
    }
    return temporary;
}

} // namespace

void EnsureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The error decides, not the return value: create_directories also returns false when the
    // folder was already there, which is a success here.
    if (error)
        throw platform::core::Exception("Cannot create the folder '" + folder.string() + "': " + error.message());
}

bool TryEnsureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Log::Warning("Creating the folder '" + folder.string() + "' failed: " + error.message());
    return !error;
}

void WriteReplacing(const fs::path& target, std::istream& content) {
    const auto temporary = TemporaryBeside(target);
    try {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw platform::core::Exception("Cannot create the file '" + target.string() + "'");
        std::array<char, 64 * 1024> buffer{};
        // The last read usually comes up short and sets the fail state, yet gcount still tells how
        // much arrived. 150,000 bytes take three rounds of 65,536, 65,536 and 18,928; the third is
        // written before the loop ends. Empty content gives an empty file.
        while (content) {
            content.read(buffer.data(), buffer.size());
            if (content.gcount() > 0) out.write(buffer.data(), content.gcount());
        }
        // Reaching the end sets eof and fail as well, so bad is what tells a broken read from a
        // finished one.
        if (content.bad()) throw platform::core::Exception("Cannot read the content for '" + target.string() + "'");
        // Closed before the test, since the flush can fail, and before the rename, so that a
        // complete file takes the target's name.
        out.close();
        if (!out) throw platform::core::Exception("Cannot write the file '" + target.string() + "'");
        std::error_code error;
        fs::rename(temporary, target, error);
        if (error)
            throw platform::core::Exception("Cannot write the file '" + target.string() + "': " + error.message());
    } catch (...) {
        // The output stream was declared inside the try block and is closed by now. The old target
        // has not been touched.
        Discard(temporary);
        throw;
    }
}

bool CopyReplacing(const fs::path& source, const fs::path& target) {
    // Storing a file onto itself must keep it.
    std::error_code probe;
    // equivalent compares the files themselves, not the spelling of the paths, so two hard links
    // to one file match too. An error in this probe just leads on to the normal copy.
    if (fs::exists(target, probe) && fs::equivalent(source, target, probe)) return true;
    std::error_code error;
    const auto temporary = CopyToTemporary(source, target, error);
    if (!error) {
        fs::rename(temporary, target, error);
        if (error) Discard(temporary);
    }
    if (error) Warn("Copying", source, target, error);
    return !error;
}

bool CopyNew(const fs::path& source, const fs::path& target) {
    std::error_code error;
    const auto temporary = CopyToTemporary(source, target, error);
    if (!error) {
        // A taken target is noticed here, after the full copy. An earlier test could save that
        // work but could not replace this one.
        error = RenameNoReplace(temporary, target);
        if (error) Discard(temporary);
    }
    if (error) Warn("Copying", source, target, error);
    return !error;
}

bool MoveNew(const fs::path& source, const fs::path& target) {
    auto error = RenameNoReplace(source, target);
    // A rename cannot cross file systems, so the content is copied beside the target and claimed
    // there. Other errors, a taken target among them, end the move with the source in place.
    if (error == std::errc::cross_device_link) {
        error.clear();
        const auto temporary = CopyToTemporary(source, target, error);
        if (!error) {
            error = RenameNoReplace(temporary, target);
            if (error) Discard(temporary);
        }
        // The source goes last, once the target is complete under its final name.
        if (!error) fs::remove(source, error);
    }
    if (error) Warn("Moving", source, target, error);
    return !error;
}

void RemoveFileIfExists(const fs::path& file) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose destination is gone still counts as
    // there and is removed, not what it points to.
    const auto status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found) return;
    // A folder of that name is not the file asked for.
    if (!error && status.type() != fs::file_type::directory) fs::remove(file, error);
    // Also reached when the status could not be read, for example for lack of permission; the
    // removal is then skipped.
    if (error) throw platform::core::Exception("Cannot delete the file '" + file.string() + "': " + error.message());
}

void RemoveTreeIfExists(const fs::path& folder) noexcept {
    std::error_code error;
    // A folder that is missing is no error for remove_all, so it causes no warning.
    fs::remove_all(folder, error);
    if (error) {
        try {
            Log::Warning("Deleting the folder '" + folder.string() + "' failed: " + error.message());
        } catch (...) {
            // Logging must not turn a swallowed failure into a crash.
        }
    }
}

} // namespace kelo::head::files
