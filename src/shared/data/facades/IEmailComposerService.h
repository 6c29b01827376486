#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelo {

// The platform's mail composer; the platform head registers it in the
// dependency locator.
class IEmailComposerService {
public:
    virtual ~IEmailComposerService() = default;

    // Presents the composer with the recipients, the subject and, when it is
    // not empty, the body as plain text, and returns at once; the composer
    // calls completion, when given, once the user has sent or discarded the mail.
    virtual void ComposeEmail(std::vector<std::string> recipients, std::string subject, std::string body,
                              std::function<void()> completion) = 0;
};

} // namespace kelo
