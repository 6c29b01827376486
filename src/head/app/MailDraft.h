#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

struct MailAttachment {
    std::string FileName;
    std::string MimeType;
    std::string Content;  // the file's bytes
};

// A mail to be finished in the owner's mail program.
struct MailDraft {
    std::vector<std::string> To;
    std::vector<std::string> Cc;
    std::string Subject;
    std::string Body;
    bool BodyIsHtml = false;
    std::vector<MailAttachment> Attachments;
};

// The mailto: address of a mail: the recipients, then the subject and the
// body when they are not empty, each part percent-encoded (line ends as CRLF).
std::string MailtoLink(const std::vector<std::string>& to, std::string_view subject, std::string_view body);

// The draft as an unsent message file (.eml): multipart/mixed with the body
// and each attachment in base64, non-ASCII header texts as encoded words,
// non-ASCII file names in the RFC 2231 form, CRLF line ends, and
// "X-Unsent: 1", which asks mail programs to open it as a draft. Control
// characters never reach a header. The boundary must not contain what it
// separates: one with "_" cannot occur in base64.
std::string WriteEml(const MailDraft& draft, std::string_view boundary, std::chrono::system_clock::time_point date);

} // namespace kelo::head
