#pragma once

#include "shared/data/facades/IEmailComposerService.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelo::head {

class LinkOpener;
class TabEffects;

// The mail composer is the owner's own mail program, reached from the tab
// that asked: a mail of recipients, subject and body opens as a mailto:
// link; a mail with attachments, which a link cannot carry, is offered as
// an unsent message file (.eml) to download and open. Whether the owner
// then sends the mail is never known here.
class EmailComposerService final : public IEmailComposerService {
public:
    // Where the message files are written, inside the personal folder.
    static constexpr const char* DraftFolder = "Mail";
    static constexpr const char* DraftName = "Mail.eml";
    static constexpr const char* DefaultMimeType = "application/octet-stream";

    EmailComposerService(std::shared_ptr<TabEffects> effects, std::shared_ptr<LinkOpener> links)
        : effects_(std::move(effects)), links_(std::move(links)) {}

    // The application's call: ComposeSimpleEmail, its completion run once
    // the link has gone to the tab.
    void ComposeEmail(std::vector<std::string> recipients, std::string subject, std::string body,
                      std::function<void()> completion) override;

    // Opens the mailto: link (an empty body is left out). The callback, when
    // given, gets whether the mail was sent, which a browser cannot tell:
    // always false, the answer for a mail not known to be sent.
    void ComposeSimpleEmail(std::vector<std::string> recipients, std::string subject, std::string body,
                            std::function<void(bool)> callback);
    // Writes the mail as a message file and offers it as a download; false
    // when no tab took it. The second list is the copy field; the third goes
    // to no field. An attachment that cannot be read is left out and logged.
    bool ComposeEmail(std::string subject, std::string body, bool isHtml, std::vector<std::string> recipients,
                      std::vector<std::string> copyRecipients, std::vector<std::string> thirdRecipients,
                      std::vector<std::filesystem::path> attachmentPaths);

    // The MIME type by the path's extension, compared exactly (letter case
    // counts); the default type for an unknown extension or none, empty for
    // an empty path.
    static std::string GetMimeType(const std::string& path);

private:
    std::shared_ptr<TabEffects> effects_;
    std::shared_ptr<LinkOpener> links_;
};

} // namespace kelo::head
