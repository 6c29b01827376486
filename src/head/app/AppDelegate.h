#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform::forms {
class Application;
}

namespace kelo::head {

// The platform's entry points into the application beyond start-up: the
// home-screen shortcuts (in the browser, the web-app manifest's shortcuts,
// which open /launch?shortcut=TYPE) and remote notifications.
class AppDelegate {
public:
    struct QuickAction {
        std::string_view Type;   // what the shortcut's address names
        std::int32_t Code;       // what the main page receives
        std::string_view Title;  // what the browser shows in the shortcut menu
    };
    // In the order the types are tested.
    static const std::array<QuickAction, 5>& QuickActions() noexcept;

    // The completion value of a remote notification: new data.
    static constexpr int NewDataFetchResult = 0;

    // Sends the code of the shortcut type; false, and nothing sent, for a
    // type that is none of the quick actions (compared exactly).
    static bool HandleShortcutItem(platform::forms::Application& app, std::string_view type);
    // Announces the code through the message hub, the application as sender.
    static void SendShortcutMessage(platform::forms::Application& app, std::int32_t code);

    // There is no transport for remote notifications in the browser; the
    // handler stays so that one would be completed as the platform expects:
    // always, once, with new data.
    static void ReceivedRemoteNotification(const std::function<void(int)>& completion);
};

} // namespace kelo::head
