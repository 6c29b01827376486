#include "shared/data/facades/MailOrAlertHelper.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "shared/data/facades/IEmailComposerService.h"
#include "shared/data/facades/PageAlert.h"

#include <utility>

namespace kelo {

platform::async::Task<> MailOrAlertHelper::ComposeMailOrAlertAsync(std::vector<std::string> recipients,
                                                                   std::string subject, std::string body) {
    if (recipients.empty()) {
        auto notice = ShowNoticeAsync("There is no address to send this mail to.");
        co_await notice;
        co_return;
    }
    auto composer = platform::core::DependencyService::TryGet<IEmailComposerService>();
    if (!composer) {
        // A device without a mail composer simply offers none; the owner sees
        // no mail open, and the log tells why.
        platform::core::Log::Warning("No mail composer is available; the mail was not opened");
        co_return;
    }
    composer->ComposeEmail(std::move(recipients), std::move(subject), std::move(body), nullptr);
}

} // namespace kelo
