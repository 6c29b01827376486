#pragma once

#include "platform/async/Task.h"

#include <string>
#include <vector>

namespace kelo {

// Writes a mail through the platform's mail composer, or tells the owner why
// none can be written.
class MailOrAlertHelper {
public:
    MailOrAlertHelper() = delete;

    // With at least one recipient: presents the mail composer (the body as
    // plain text) and completes at once, without waiting for the owner to
    // send or discard the mail. Without one: shows a notice that no
    // recipient is known and completes when it is closed.
    static platform::async::Task<> ComposeMailOrAlertAsync(std::vector<std::string> recipients, std::string subject,
                                                           std::string body);
};

} // namespace kelo
