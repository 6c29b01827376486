#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::async {
class Dispatcher;
}
namespace platform::web {
class OwnerPassphrase;
}

namespace kelo::head {

// The device-owner check of the web head: the owner's passphrase, asked
// in an unlock sheet over the screen and checked against its stored hash,
// with the sign-in's count of wrong answers (one OwnerPassphrase serves
// both, so the waits after wrong answers are shared).
//
// Authentication types: 0 none set up, 1 passphrase; 2 and 3 (a security
// key, face recognition) are not offered here.
class DeviceAuthHelper {
public:
    static constexpr int NoAuthentication = 0;
    static constexpr int PassphraseAuthentication = 1;

    // The callbacks of Authenticate run on mainThread, which must outlive the helper.
    DeviceAuthHelper(std::shared_ptr<platform::web::OwnerPassphrase> passphrase,
                     platform::async::Dispatcher& mainThread);

    int GetAuthenticationType() const;
    bool IsAuthenticationAvailable() const;

    // The name, the unlock prompt and the setting's name of each type; empty for 0.
    std::string AuthTypeTextA() const;
    std::string AuthTypeTextB() const;
    std::string AuthTypeTextC() const;

    // Asks for the passphrase in the unlock sheet of the alert presenter and
    // posts onSuccess when it is right, else onFailure: for a wrong one, a
    // cancelled sheet, an answer that comes before the wait after earlier
    // wrong ones has passed, and (so that a caller waiting for an answer
    // always gets one) when no check is set up or nothing can show the
    // sheet. Absent callbacks are skipped. The passphrase is never kept.
    void Authenticate(std::function<void()> onSuccess, std::function<void()> onFailure);

    // The unlock sheet's message.
    static constexpr std::string_view ReasonText = "Enter your passphrase to go on.";

    // The major version of the system the program runs on (the kernel's).
    static int MajorSystemVersion();

private:
    std::shared_ptr<platform::web::OwnerPassphrase> passphrase_;
    platform::async::Dispatcher& mainThread_;
};

} // namespace kelo::head
