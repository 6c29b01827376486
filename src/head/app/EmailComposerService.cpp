/*
 * Hands a mail to the owner's mail program by one of two routes. The simple route turns
 * recipients, subject and body into a link for LinkOpener and reports back through a callback. The
 * attachment route reads the files into a MailDraft, writes it as a message file in the drafts
 * folder and asks TabEffects to offer that file. The drafts folder is the state that calls share:
 * the attachment route clears it before writing, so a new draft ends the earlier ones.
 */
#include "head/app/EmailComposerService.h"

#include "head/app/LinkOpener.h"
#include "head/app/MailDraft.h"
#include "head/app/TabEffects.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformFolders.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace kelo::head {

namespace {

struct MimeEntry {
    std::string_view Extension;
    std::string_view Type;
};

// The stated size has to match the rows. A larger one would leave entries with an empty extension,
// and GetMimeType would match them for a path that ends in a bare dot.
constexpr std::array<MimeEntry, 11> MimeTable{{
    {"png", "image/png"},
    {"mp4", "video/mp4"},
    {"pdf", "application/pdf"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    // The office formats are ZIP containers.
    {"zip", "application/zip"},
    {"docx", "application/zip"},
    {"xlsx", "application/zip"},
    {"pptx", "application/zip"},
    {"htm", "text/html"},
    {"html", "text/html"},
}};

// The whole file is held in memory. An empty file gives an empty string, not nullopt: inserting no
// characters marks the collecting stream as failed, not the input.
std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

// Removes the message files in the drafts folder; one that cannot go stays, logged.
void RemoveDrafts(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that does not exist yet sets error in the constructor, so the loop body does not
    // run and nothing is logged.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() != ".eml") continue;
        // A separate error code, because error is part of the loop condition: one file that cannot
        // be removed must not end the sweep.
        std::error_code removing;
        // remove also returns false for a file that is already gone, but without an error; that
        // case gives no warning.
        if (!std::filesystem::remove(entry->path(), removing) && removing)
            platform::core::Log::Warning("An earlier mail's message file stays: " + removing.message());
    }
}

} // namespace

void EmailComposerService::ComposeEmail(std::vector<std::string> recipients, std::string subject, std::string body,
                                        std::function<void()> completion) {
    ComposeSimpleEmail(std::move(recipients), std::move(subject), std::move(body),
                       [completion = std::move(completion)](bool) {
                           // The wrapping lambda counts as a callback even around an empty
                           // completion, so the test in ComposeSimpleEmail does not cover this
                           // case.
                           if (completion) completion();
                       });
}

void EmailComposerService::ComposeSimpleEmail(std::vector<std::string> recipients, std::string subject,
                                              std::string body, std::function<void(bool)> callback) {
    if (!links_->Open(MailtoLink(recipients, subject, body)))
        platform::core::Log::Warning("The mail was not opened: no tab took its link");
    // Runs before this method returns, and also when no tab took the link, so a caller that waits
    // for it is answered either way.
    if (callback) callback(false);
}

bool EmailComposerService::ComposeEmail(std::string subject, std::string body, bool isHtml,
                                        std::vector<std::string> recipients, std::vector<std::string> copyRecipients,
                                        std::vector<std::string> /*thirdRecipients*/,
                                        std::vector<std::filesystem::path> attachmentPaths) {
    MailDraft draft{std::move(recipients), std::move(copyRecipients), std::move(subject), std::move(body), isHtml, {}};
    for (const auto& path : attachmentPaths) {
        auto bytes = ReadBytes(path);
        if (!bytes) {
            platform::core::Log::Warning("An attachment could not be read and was left out");
            continue;
        }
        // Just the last part of the path goes into the mail as the name, so the folders of this
        // machine do not. The order of the given paths is kept.
        draft.Attachments.push_back({path.filename().string(), GetMimeType(path.string()), std::move(*bytes)});
    }
    // One id serves twice: in the file's name, draft-<id>.eml, and in the marker string handed to
    // WriteEml.
    const auto id = platform::core::Guid::NewGuid().ToString();
    const auto folder = platform::core::PlatformFolders::Personal() / DraftFolder;
    const auto file = folder / ("draft-" + id + ".eml");
    // A draft is only kept until its tab has fetched it: the ones offered
    // before go now, so that the attachments they copy do not pile up.
    RemoveDrafts(folder);
    try {
        std::filesystem::create_directories(folder);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << WriteEml(draft, "=_kelo_" + id, std::chrono::system_clock::now());
        // Closing flushes what is still buffered, so the stream is tested after it; a full disk
        // may show up no earlier. The stream does not throw by itself, hence the explicit throw
        // into the same handler that catches a failed create_directories.
        out.close();
        if (!out) throw std::ios_base::failure("short write");
    } catch (const std::exception&) {
        platform::core::Log::Error("The mail's message file could not be written");
        return false;
    }
    if (effects_->Download(file, DraftName)) return true;
    // No tab took the file, so nothing will fetch it.
    RemoveDrafts(folder);
    return false;
}

// "a/report.pdf" gives ".pdf", then "pdf", then application/pdf. "photo.PNG" gets the default
// type, and so does a file named just ".png", since std::filesystem sees no extension in a name
// whose one dot comes first.
std::string EmailComposerService::GetMimeType(const std::string& path) {
    if (path.empty()) return {};
    std::string extension = std::filesystem::path(path).lexically_normal().extension().string();
    if (extension.empty()) return DefaultMimeType;
    extension.erase(0, 1);
    const auto found = std::ranges::find(MimeTable, extension, &MimeEntry::Extension);
    return std::string(found == MimeTable.end() ? std::string_view(DefaultMimeType) : found->Type);
}

} // namespace kelo::head
