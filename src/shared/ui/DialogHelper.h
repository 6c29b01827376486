#pragma once

#include "platform/async/Task.h"

#include <string>

namespace kelo {

// The ready-made dialogs of pages and view models, with localised titles and
// buttons read at each call. The alerts go to the main page of the current
// application; the confirmations and the prompt to the IAlertService in the
// dependency locator. Without a main page or a service there is nobody to
// ask: the alerts complete at once, a confirmation answers false and the
// prompt the empty text, and each logs a warning.
class DialogHelper {
public:
    static platform::async::Task<> ShowNoticeAsync(std::string message);
    static platform::async::Task<> ShowErrorAsync(std::string message);
    static platform::async::Task<> ShowAlertAsync(std::string title, std::string message);

    static platform::async::Task<bool> ConfirmDestructiveAsync(std::string message);
    static platform::async::Task<bool> ConfirmAsync(std::string message, bool destructive);
    // The entered text, or the empty text when cancelled.
    static platform::async::Task<std::string> PromptAsync(std::string message, std::string placeholder);
};

} // namespace kelo
