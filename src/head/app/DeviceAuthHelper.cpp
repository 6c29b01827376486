/*
 * Tells whether an owner's passphrase is set up and, on request, asks for it and reports through
 * one of two callbacks. Authenticate only starts the work: a coroutine shows the prompt, has the
 * passphrase object verify the answer and posts the matching callback to the main thread's
 * dispatcher. The type is worked out anew on each call, and the three texts follow from it.
 */
#include "head/app/DeviceAuthHelper.h"

#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/Application.h"
#include "platform/forms/IAlertPresenter.h"
#include "platform/forms/Page.h"
#include "platform/web/server/OwnerPassphrase.h"
#include "shared/app/AppResources.h"
#include "shared/viewmodels/StartWork.h"

#include <sys/utsname.h>

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace kelo::head {

namespace {

// Texts of types 1 to 3, by operation.
using TypeTexts = std::array<std::string_view, 3>;
// The position is the type minus 1, so the three tables must keep the same order as the type
// numbers.
constexpr TypeTexts NameTexts{"Passphrase", "Security key", "Face recognition"};
constexpr TypeTexts PromptTexts{"Unlock with your passphrase", "Unlock with your security key",
                                "Unlock with your face"};
constexpr TypeTexts SettingTexts{"Passphrase lock", "Security key lock", "Face recognition lock"};

std::string TextOf(const TypeTexts& texts, int type) {
    // Type 1 reads index 0 and type 3 index 2; type 0 or a number beyond the table gives an empty
    // text instead of an out-of-range read.
    if (type < 1 || type > static_cast<int>(texts.size())) return {};
    return std::string(texts[static_cast<std::size_t>(type - 1)]);
}

// Asks in the unlock sheet and checks the answer there. The frame holds the
// callbacks (and what they hold) for as long as the sheet is open.
platform::async::Task<> AskForPassphrase(std::shared_ptr<platform::web::OwnerPassphrase> passphrase,
                                         platform::async::Dispatcher& mainThread, std::string title,
                                         std::function<void()> onSuccess, std::function<void()> onFailure) {
    // Stays false unless an answer is verified, so a missing presenter, a missing page and a
    // cancelled sheet all end in onFailure.
    bool accepted = false;
    const auto presenter = platform::core::DependencyService::TryGet<platform::forms::IAlertPresenter>();
    auto* app = platform::forms::Application::Current();
    const auto page = app ? app->TopPage() : nullptr;
    if (presenter && page) {
        platform::forms::PromptRequest request;
        request.Title = std::move(title);
        request.Message = std::string(DeviceAuthHelper::ReasonText);
        request.Accept = AppResources::OkButtonText();
        request.Cancel = AppResources::CancelButtonText();
        request.Secret = true;
        auto asked = presenter->ShowPrompt(*page, std::move(request));
        std::optional<std::string> typed = co_await asked;
        // A cancelled sheet leaves typed empty and Verify is not called. An outcome other than
        // Accepted counts as a failure.
        if (typed) accepted = passphrase->Verify(*typed).outcome == platform::web::OwnerPassphrase::Outcome::Accepted;
    }
    auto& answer = accepted ? onSuccess : onFailure;
    // Just one of the two callbacks is posted, once, so it can be moved out of the frame.
    if (answer) mainThread.Post(std::move(answer));
}

} // namespace

DeviceAuthHelper::DeviceAuthHelper(std::shared_ptr<platform::web::OwnerPassphrase> passphrase,
                                   platform::async::Dispatcher& mainThread)
    : passphrase_(std::move(passphrase)), mainThread_(mainThread) {}

int DeviceAuthHelper::GetAuthenticationType() const {
    // A null passphrase object reads as none set up.
    return passphrase_ && passphrase_->IsSet() ? PassphraseAuthentication : NoAuthentication;
}

bool DeviceAuthHelper::IsAuthenticationAvailable() const { return GetAuthenticationType() != NoAuthentication; }

std::string DeviceAuthHelper::AuthTypeTextA() const { return TextOf(NameTexts, GetAuthenticationType()); }
std::string DeviceAuthHelper::AuthTypeTextB() const { return TextOf(PromptTexts, GetAuthenticationType()); }
std::string DeviceAuthHelper::AuthTypeTextC() const { return TextOf(SettingTexts, GetAuthenticationType()); }

void DeviceAuthHelper::Authenticate(std::function<void()> onSuccess, std::function<void()> onFailure) {
    // Also guards the coroutine, which uses the passphrase pointer without a null check.
    if (!IsAuthenticationAvailable()) {
        if (onFailure) mainThread_.Post(std::move(onFailure));
        return;
    }
    // The coroutine gets its own share of the passphrase and its own title and callbacks, so it
    // does not reach back into the helper while the sheet is open. The dispatcher goes by
    // reference and must still exist when the answer comes.
    StartWork(
        AskForPassphrase(passphrase_, mainThread_, AuthTypeTextB(), std::move(onSuccess), std::move(onFailure)),
        "asking for the owner's passphrase");
}

int DeviceAuthHelper::MajorSystemVersion() {
    utsname system{};
    if (uname(&system) != 0) return 0;
    int major = 0;
    // Parsing stops at the first character that is not a digit, so a release such as "6.8.0" gives
    // 6. A text that does not start with a number leaves major at 0.
    std::from_chars(system.release, system.release + std::strlen(system.release), major);
    return major;
}

} // namespace kelo::head
