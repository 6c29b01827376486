/*
 * Turns requests for dialogs into presenter calls and turns the answers into a bool, a text or a
 * callback. The methods of the IAlertService interface look up the page shown on top themselves,
 * while the static ones use the page their caller passes. Both kinds fetch the presenter anew for
 * each dialog and wait for the answer before they finish. PageAlertService goes another way: it
 * asks the main page to show the alert and uses no presenter here. A missing application, page or
 * presenter is reported by an exception that says which one is absent.
 */
#include "shared/ui/AlertService.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/forms/Application.h"
#include "platform/forms/IAlertPresenter.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"

#include <memory>
#include <optional>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::InvalidOperationException;
using platform::forms::Application;

namespace {

// Turns a null current application into an exception, so callers can use the reference without a
// check.
platform::forms::Application& RunningApplication() {
    auto* app = Application::Current();
    if (!app) throw InvalidOperationException("No application is running; the dialog cannot be shown");
    return *app;
}

// Returns shared ownership, which lets a coroutine keep the page alive while its dialog is open.
std::shared_ptr<platform::forms::Page> ShownPage() {
    auto page = RunningApplication().TopPage();
    if (!page) throw InvalidOperationException("No page is shown; the dialog cannot be shown");
    return page;
}

// TryGet reports a missing registration as null; the check here gives the error a text about the
// dialog.
std::shared_ptr<platform::forms::IAlertPresenter> Presenter() {
    auto presenter = platform::core::DependencyService::TryGet<platform::forms::IAlertPresenter>();
    if (!presenter) throw InvalidOperationException("No alert presenter is registered; the dialog cannot be shown");
    return presenter;
}

// The field of both prompts: words capitalised, the platform's own
// correction, the keyboard for short messages, a Go key.
constexpr platform::forms::TextFieldSettings PromptField{
    platform::forms::TextCapitalization::Words, platform::forms::TextCorrection::Default,
    platform::forms::KeyboardKind::Social, platform::forms::ReturnKey::Go};

} // namespace

// The parameters name the cancel text before the confirm text, but the request takes them the
// other way round, so the order of the moves below matters: swapped, the buttons would trade their
// texts. The page and presenter stay in locals and so live until the answer arrives.
Task<bool> AlertService::ShowConfirmAsync(std::string title, std::string message, std::string cancel,
                                          std::string confirm, bool destructive) {
    auto page = ShownPage();
    auto presenter = Presenter();
    platform::forms::AlertRequest request{std::move(title), std::move(message), std::move(confirm), std::move(cancel),
                                          destructive};
    co_return co_await presenter->ShowAlert(*page, std::move(request));
}

Task<std::string> AlertService::ShowPromptAsync(std::string title, std::string message, std::string placeholder,
                                                std::string cancel, std::string confirm) {
    auto page = ShownPage();
    auto presenter = Presenter();
    platform::forms::PromptRequest request;
    request.Title = std::move(title);
    request.Message = std::move(message);
    request.Accept = std::move(confirm);
    request.Cancel = std::move(cancel);
    request.Placeholder = std::move(placeholder);
    // This prompt always asks for the destructive style; unlike the confirmation, it gives its
    // caller no choice.
    request.Destructive = true;
    request.FieldSettings = PromptField;
    auto answer = presenter->ShowPrompt(*page, std::move(request));
    std::optional<std::string> text = co_await answer;
    // A cancelled prompt comes back without a value and becomes the empty text. A confirmed but
    // empty field gives the same result, so the caller cannot tell the two apart;
    // ShowPromptWithCallback can.
    co_return text.value_or(std::string());
}

Task<> AlertService::ShowMessage(std::string title, std::string message, platform::forms::Page& page) {
    // The accept text is left empty and OK goes in the cancel position, which makes a message with
    // a single button. The answer therefore carries no choice and is dropped.
    platform::forms::AlertRequest request{std::move(title), std::move(message), {}, AppResources::OkButtonText()};
    auto answer = Presenter()->ShowAlert(page, std::move(request));
    co_await answer;
}

Task<> AlertService::ShowTwoButtonAlert(std::string title, std::string message, platform::forms::Page& page,
                                        std::function<void(bool)> callback) {
    platform::forms::AlertRequest request{std::move(title), std::move(message), AppResources::OkButtonText(),
                                          AppResources::CancelButtonText()};
    auto answer = Presenter()->ShowAlert(page, std::move(request));
    const bool accepted = co_await answer;
    // Calling an empty std::function would throw, hence the check. The callback runs before the
    // task ends, so whoever awaits the task continues after it.
    if (callback) callback(accepted);
}

Task<> AlertService::ShowPromptWithCallback(std::string title, std::string message, std::string placeholder,
                                            std::string initialText, platform::forms::Page& page,
                                            std::function<void(bool, std::string)> callback) {
    platform::forms::PromptRequest request;
    request.Title = std::move(title);
    request.Message = std::move(message);
    request.Accept = AppResources::OkButtonText();
    request.Cancel = AppResources::CancelButtonText();
    request.Placeholder = std::move(placeholder);
    request.InitialValue = std::move(initialText);
    request.FieldSettings = PromptField;
    auto answer = Presenter()->ShowPrompt(page, std::move(request));
    std::optional<std::string> text = co_await answer;
    if (!callback) co_return;
    // The flag, not the text, tells the outcome: confirming an empty field gives (true, ""),
    // cancelling gives (false, "US"), and an owner who types US gives (true, "US").
    if (text) callback(true, std::move(*text));
    else callback(false, std::string(DefaultText));
}

// Uses the main page even when a modal page lies over it, unlike ShownPage, which takes the top
// page.
Task<bool> PageAlertService::DisplayAlertAsync(std::string title, std::string message, std::string accept,
                                               std::string cancel) {
    auto page = RunningApplication().MainPage();
    if (!page) throw InvalidOperationException("The application has no main page; the alert cannot be shown");
    co_return co_await page->DisplayAlert(std::move(title), std::move(message), std::move(accept), std::move(cancel));
}

} // namespace kelo
