#include "shared/ui/DialogHelper.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"
#include "shared/services/IAlertService.h"

#include <memory>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

std::shared_ptr<platform::forms::Page> CurrentMainPage() {
    auto* app = platform::forms::Application::Current();
    return app ? app->MainPage() : nullptr;
}

std::shared_ptr<IAlertService> FindAlertService(std::string_view dialog) {
    auto service = platform::core::DependencyService::TryGet<IAlertService>();
    if (!service) platform::core::Log::Warning("DialogHelper: no alert service to show the " + std::string(dialog));
    return service;
}

Task<> AlertAsync(std::string title, std::string message) {
    auto page = CurrentMainPage();
    if (!page) {
        platform::core::Log::Warning("DialogHelper: no main page to show the alert \"" + title + "\" on");
        co_return;
    }
    auto shown = page->DisplayAlert(std::move(title), std::move(message), AppResources::OkButtonText(),
                                    AppResources::CancelButtonText());
    // The alerts only tell: which button closed them does not matter.
    (void)co_await shown;
}

} // namespace

Task<> DialogHelper::ShowNoticeAsync(std::string message) {
    return AlertAsync(AppResources::NoticeTitleText(), std::move(message));
}

Task<> DialogHelper::ShowErrorAsync(std::string message) {
    return AlertAsync(AppResources::ErrorTitleText(), std::move(message));
}

Task<> DialogHelper::ShowAlertAsync(std::string title, std::string message) {
    return AlertAsync(std::move(title), std::move(message));
}

Task<bool> DialogHelper::ConfirmDestructiveAsync(std::string message) {
    auto service = FindAlertService("confirmation");
    if (!service) co_return false;
    auto title = AppResources::ConfirmTitleText();
    auto cancel = AppResources::CancelButtonText();
    auto confirm = AppResources::ConfirmButtonText();
    auto answer = service->ShowConfirmAsync(std::move(title), std::move(message), std::move(cancel),
                                            std::move(confirm), true);
    co_return co_await answer;
}

Task<bool> DialogHelper::ConfirmAsync(std::string message, bool destructive) {
    auto service = FindAlertService("confirmation");
    if (!service) co_return false;
    auto title = AppResources::NoticeTitleText();
    auto cancel = AppResources::CancelButtonText();
    auto ok = AppResources::OkButtonText();
    auto answer =
        service->ShowConfirmAsync(std::move(title), std::move(message), std::move(cancel), std::move(ok), destructive);
    co_return co_await answer;
}

Task<std::string> DialogHelper::PromptAsync(std::string message, std::string placeholder) {
    auto service = FindAlertService("prompt");
    if (!service) co_return std::string();
    auto title = AppResources::ConfirmTitleText();
    auto cancel = AppResources::CancelButtonText();
    auto confirm = AppResources::ConfirmButtonText();
    auto answer = service->ShowPromptAsync(std::move(title), std::move(message), std::move(placeholder),
                                           std::move(cancel), std::move(confirm));
    co_return co_await answer;
}

} // namespace kelo
