#include "head/app/DeviceAuthHelper.h"

#include "platform/async/Dispatcher.h"
#include "platform/web/server/OwnerPassphrase.h"

#include <sys/utsname.h>

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace kelo::head {

namespace {

// Texts of types 1 to 3, by operation.
using TypeTexts = std::array<std::string_view, 3>;
constexpr TypeTexts NameTexts{"Passphrase", "Security key", "Face recognition"};
constexpr TypeTexts PromptTexts{"Unlock with your passphrase", "Unlock with your security key",
                                "Unlock with your face"};
constexpr TypeTexts SettingTexts{"Passphrase lock", "Security key lock", "Face recognition lock"};

std::string TextOf(const TypeTexts& texts, int type) {
    if (type < 1 || type > static_cast<int>(texts.size())) return {};
    return std::string(texts[static_cast<std::size_t>(type - 1)]);
}

} // namespace

DeviceAuthHelper::DeviceAuthHelper(std::shared_ptr<platform::web::OwnerPassphrase> passphrase,
                                   platform::async::Dispatcher& mainThread)
    : passphrase_(std::move(passphrase)), mainThread_(mainThread) {}

int DeviceAuthHelper::GetAuthenticationType() const {
    return passphrase_ && passphrase_->IsSet() ? PassphraseAuthentication : NoAuthentication;
}

bool DeviceAuthHelper::IsAuthenticationAvailable() const { return GetAuthenticationType() != NoAuthentication; }

std::string DeviceAuthHelper::AuthTypeTextA() const { return TextOf(NameTexts, GetAuthenticationType()); }
std::string DeviceAuthHelper::AuthTypeTextB() const { return TextOf(PromptTexts, GetAuthenticationType()); }
std::string DeviceAuthHelper::AuthTypeTextC() const { return TextOf(SettingTexts, GetAuthenticationType()); }

void DeviceAuthHelper::Authenticate(std::function<void()> onSuccess, std::function<void()> onFailure) {
    auto answer = IsAuthenticationAvailable() ? std::move(onSuccess) : std::move(onFailure);
    if (answer) mainThread_.Post(std::move(answer));
}

int DeviceAuthHelper::MajorSystemVersion() {
    utsname system{};
    if (uname(&system) != 0) return 0;
    int major = 0;
    std::from_chars(system.release, system.release + std::strlen(system.release), major);
    return major;
}

} // namespace kelo::head
