/*
 * Turns each question a page asks into a queue entry that holds the request and a completion
 * source, and hands the page the unfinished task. Alerts, action sheets and prompts share one
 * queue, so they are answered in the order they were asked. The describing methods only read the
 * front entry; Press and AnswerPrompt first check it, then move it out and complete its source.
 */
#include "platform/forms/testing/TestAlertPresenter.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <utility>

namespace platform::forms {
namespace {

std::string QuotedAlertText(const std::string& text) {
    return '"' + text + '"';
}

void AddButton(std::vector<std::string>& buttons, const std::string& text) {
    if (!text.empty()) buttons.push_back(text);
}

} // namespace

async::Task<bool> TestAlertPresenter::ShowAlert(Page&, AlertRequest request) {
    PendingAlert pending{std::move(request), {}};
    // The task is fetched before the move, because the completion source leaves this local
    // variable together with the request.
    auto task = pending.Answer.Task();
    pending_.emplace_back(std::move(pending));
    return task;
}

async::Task<std::string> TestAlertPresenter::ShowActionSheet(Page&, ActionSheetRequest request) {
    PendingActionSheet pending{std::move(request), {}};
    auto task = pending.Answer.Task();
    pending_.emplace_back(std::move(pending));
    return task;
}

async::Task<std::optional<std::string>> TestAlertPresenter::ShowPrompt(Page&, PromptRequest request) {
    PendingPrompt pending{std::move(request), {}};
    auto task = pending.Answer.Task();
    pending_.emplace_back(std::move(pending));
    return task;
}

const TestAlertPresenter::Pending& TestAlertPresenter::Oldest() const {
    if (pending_.empty()) throw core::InvalidOperationException("No alert is open");
    return pending_.front();
}

TestAlertPresenter::Pending TestAlertPresenter::TakeOldest() {
    (void)Oldest();
    // The call to Oldest() above is there for its exception: front() and pop_front() on an empty
    // deque are undefined behaviour.
    Pending oldest = std::move(pending_.front());
    pending_.pop_front();
    return oldest;
}

// Lists the texts in a fixed order and leaves out empty ones. A sheet with Destruction "Delete",
// Buttons "Copy" and "Share" and an empty Cancel gives Delete, Copy, Share.
std::vector<std::string> TestAlertPresenter::PendingButtons() const {
    std::vector<std::string> buttons;
    if (pending_.empty()) return buttons;
    std::visit(
        [&](const auto& pending) {
            using T = std::decay_t<decltype(pending)>;
            const auto& request = pending.Request;
            if constexpr (std::is_same_v<T, PendingActionSheet>) {
                AddButton(buttons, request.Destruction);
                for (const auto& button : request.Buttons) AddButton(buttons, button);
                AddButton(buttons, request.Cancel);
            } else {
                AddButton(buttons, request.Accept);
                AddButton(buttons, request.Cancel);
            }
        },
        pending_.front());
    return buttons;
}

std::string TestAlertPresenter::DescribePending() const {
    if (pending_.empty()) return {};
    std::string line = std::visit(
        [](const auto& pending) {
            using T = std::decay_t<decltype(pending)>;
            const auto& request = pending.Request;
            if constexpr (std::is_same_v<T, PendingAlert>) return "Alert " + QuotedAlertText(request.Title) + " " + QuotedAlertText(request.Message);
            else if constexpr (std::is_same_v<T, PendingPrompt>) return "Prompt " + QuotedAlertText(request.Title) + " " + QuotedAlertText(request.Message);
            else return "ActionSheet " + QuotedAlertText(request.Title);
        },
        pending_.front());
    for (const auto& button : PendingButtons()) line += " [" + button + "]";
    if (const auto* alert = std::get_if<PendingAlert>(&pending_.front()); alert && alert->Request.Destructive)
        line += " destructive";
    return line;
}

void TestAlertPresenter::Press(const std::string& button) {
    const auto buttons = PendingButtons();
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end())
        throw core::ArgumentException("The open alert has no button " + QuotedAlertText(button) +
                                      (pending_.empty() ? "" : ": " + DescribePending()));
    // The button was checked before this point, so a text that matches no button leaves the
    // question open and the queue unchanged.
    Pending oldest = TakeOldest();
    if (auto* alert = std::get_if<PendingAlert>(&oldest)) {
        // A one-button alert has only its cancel button.
        alert->Answer.SetResult(!alert->Request.Accept.empty() && button == alert->Request.Accept);
    } else if (auto* sheet = std::get_if<PendingActionSheet>(&oldest)) {
        // The answer is the pressed text itself, also for the cancel and destruction buttons.
        sheet->Answer.SetResult(button);
    } else {
        auto& prompt = std::get<PendingPrompt>(oldest);
        std::optional<std::string> answer;
        // Pressing accept answers with the initial value, since no text was typed through the
        // presenter. Any other button leaves the optional empty, which means cancelled.
        if (button == prompt.Request.Accept) answer = prompt.Request.InitialValue;
        prompt.Answer.SetResult(std::move(answer));
    }
}

// The reference points into the queue. A deque keeps it valid while new questions are added at the
// back, but it dangles once this prompt is taken off.
const PromptRequest& TestAlertPresenter::OpenPrompt() const {
    const auto* prompt = std::get_if<PendingPrompt>(&Oldest());
    if (!prompt) throw core::InvalidOperationException("The open alert is not a prompt: " + DescribePending());
    return prompt->Request;
}

void TestAlertPresenter::AnswerPrompt(std::optional<std::string> text) {
    (void)OpenPrompt(); // only a prompt is answered with a text
    // std::get cannot throw here, because OpenPrompt has just established that the front entry is
    // a prompt.
    auto prompt = std::get<PendingPrompt>(TakeOldest());
    // A negative MaxLength means no limit. With a limit of 5, "greeting" is cut to "greet"; with 0
    // the answer is an empty text, which still differs from a cancelled prompt.
    if (text && prompt.Request.MaxLength >= 0 && text->size() > static_cast<std::size_t>(prompt.Request.MaxLength))
        text->resize(static_cast<std::size_t>(prompt.Request.MaxLength));
    prompt.Answer.SetResult(std::move(text));
}

} // namespace platform::forms
