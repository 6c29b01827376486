#pragma once

#include "platform/async/Task.h"

#include <string>

namespace kelo {

// The dialogs that go beyond the page alert: a confirmation whose second
// button may be styled destructive, and a prompt with one text field.
class IAlertService {
public:
    virtual ~IAlertService() = default;

    // True for the second button, false for the cancel button.
    virtual platform::async::Task<bool> ShowConfirmAsync(std::string title, std::string message, std::string cancel,
                                                         std::string confirm, bool destructive) = 0;
    // The field's text for the confirm button (the placeholder is no value),
    // the empty text for the cancel button.
    virtual platform::async::Task<std::string> ShowPromptAsync(std::string title, std::string message,
                                                               std::string placeholder, std::string cancel,
                                                               std::string confirm) = 0;
};

} // namespace kelo
