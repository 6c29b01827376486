#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::async {
class Dispatcher;
}
namespace platform::web {
class OwnerPassphrase;
}

namespace kelo::head {

// The device-owner check of the web head. The owner proves to be the owner
// when signing in: with the printed address and, once one is set, the
// owner's passphrase (setting one ends every earlier session). So whatever
// the program is asked from a browser comes from a session that passed the
// check, and Authenticate succeeds when a check is set up.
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

    // Posts onSuccess when a check is set up, else onFailure, so that a
    // caller waiting for an answer always gets one. Absent callbacks are skipped.
    void Authenticate(std::function<void()> onSuccess, std::function<void()> onFailure);

    // The major version of the system the program runs on (the kernel's).
    static int MajorSystemVersion();

private:
    std::shared_ptr<platform::web::OwnerPassphrase> passphrase_;
    platform::async::Dispatcher& mainThread_;
};

} // namespace kelo::head
