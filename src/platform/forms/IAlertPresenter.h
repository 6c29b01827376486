#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Enums.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::forms {

class Page;

// A question with one or two buttons. Accept is empty for one button;
// Destructive styles it as an action that destroys something.
struct AlertRequest {
    std::string Title;
    std::string Message;
    std::string Accept;
    std::string Cancel;
    bool Destructive = false;
};

// A choice among buttons; Cancel and Destruction may be empty.
struct ActionSheetRequest {
    std::string Title;
    std::string Cancel;
    std::string Destruction;
    std::vector<std::string> Buttons;
};

// A question answered with a text.
struct PromptRequest {
    std::string Title;
    std::string Message;
    std::string Accept;
    std::string Cancel;
    std::string Placeholder;
    // -1: no limit.
    int MaxLength = -1;
    forms::Keyboard Keyboard = forms::Keyboard::Default;
    std::string InitialValue;
    // The accepting button warns that it cannot be undone.
    bool Destructive = false;
};

// Shows the alerts that pages ask for and hands back the user's answer. The
// platform head registers one in the dependency locator; tests register one
// that they answer themselves.
class IAlertPresenter {
public:
    virtual ~IAlertPresenter() = default;

    // True for accept; a one-button alert answers false.
    virtual async::Task<bool> ShowAlert(Page& page, AlertRequest request) = 0;
    // The text of the chosen button (the cancel text when dismissed).
    virtual async::Task<std::string> ShowActionSheet(Page& page, ActionSheetRequest request) = 0;
    // The entered text; nothing when cancelled.
    virtual async::Task<std::optional<std::string>> ShowPrompt(Page& page, PromptRequest request) = 0;
};

} // namespace platform::forms
