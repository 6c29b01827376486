/*
 * Turns a shortcut's type text into a numeric code and sends it through the message hub with the
 * application as sender. HandleShortcutItem looks the type up in the QuickActions table and hands
 * the matching row's code to SendShortcutMessage.
 */
#include "head/app/AppDelegate.h"

#include "platform/forms/Application.h"
#include "platform/forms/MessageHub.h"
#include "shared/app/ShortcutMessage.h"

namespace kelo::head {

const std::array<AppDelegate::QuickAction, 5>& AppDelegate::QuickActions() noexcept {
    // A code is not the row's position: log-entry is third but sends 4.
    static constexpr std::array<QuickAction, 5> actions{{
        {"expense-form", 1, "Add an expense (form)"},
        {"expense", 2, "Add an expense"},
        {"log-entry", 4, "Add a log entry"},
        {"maintenance", 3, "Add a maintenance record"},
        {"statistics", 0, "Statistics"},
    }};
    return actions;
}

bool AppDelegate::HandleShortcutItem(platform::forms::Application& app, std::string_view type) {
    for (const auto& action : QuickActions()) {
        if (action.Type != type) continue;
        SendShortcutMessage(app, action.Code);
        return true;
    }
    return false;
}

void AppDelegate::SendShortcutMessage(platform::forms::Application& app, std::int32_t code) {
    platform::forms::MessageHub::Send(app, ShortcutMessageKey, ShortcutMessage{code});
}

void AppDelegate::ReceivedRemoteNotification(const std::function<void(int)>& completion) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (completion) completion(NewDataFetchResult);
}

} // namespace kelo::head
