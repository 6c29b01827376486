#pragma once

#include "platform/async/TaskCompletionSource.h"
#include "platform/forms/IAlertPresenter.h"

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::forms {

// An alert presenter that keeps every question open until the test answers
// it, the oldest first, as a person would one dialog after another.
class TestAlertPresenter final : public IAlertPresenter {
public:
    async::Task<bool> ShowAlert(Page& page, AlertRequest request) override;
    async::Task<std::string> ShowActionSheet(Page& page, ActionSheetRequest request) override;
    async::Task<std::optional<std::string>> ShowPrompt(Page& page, PromptRequest request) override;

    bool HasPending() const noexcept { return !pending_.empty(); }
    // The oldest open question as one line ("Alert "Title" "Message" [OK] [Cancel]", followed by
    // " destructive" for a destructive alert); empty when none.
    std::string DescribePending() const;
    // The buttons a person can press on the oldest open question.
    std::vector<std::string> PendingButtons() const;
    // The oldest open question when it is a prompt, as it was asked.
    // InvalidOperationException when it is not.
    const PromptRequest& OpenPrompt() const;

    // Presses a button of the oldest open alert or action sheet by its text
    // (for a prompt: its accept or cancel button, with the text entered so
    // far). InvalidOperationException when nothing is open; ArgumentException
    // for a text that is not one of its buttons.
    void Press(const std::string& button);
    // Answers the oldest open prompt: the text, or nothing to cancel it.
    // InvalidOperationException when the oldest question is not a prompt.
    void AnswerPrompt(std::optional<std::string> text);

private:
    struct PendingAlert {
        AlertRequest Request;
        async::TaskCompletionSource<bool> Answer;
    };
    struct PendingActionSheet {
        ActionSheetRequest Request;
        async::TaskCompletionSource<std::string> Answer;
    };
    struct PendingPrompt {
        PromptRequest Request;
        async::TaskCompletionSource<std::optional<std::string>> Answer;
    };
    using Pending = std::variant<PendingAlert, PendingActionSheet, PendingPrompt>;

    const Pending& Oldest() const;
    // Takes the oldest question off the list before it is answered: the
    // answer resumes the page's code at once, which may ask the next one.
    Pending TakeOldest();

    std::deque<Pending> pending_;
};

} // namespace platform::forms
