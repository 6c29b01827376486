#pragma once

#include "shared/data/facades/PageAlert.h"
#include "shared/services/IAlertService.h"

#include <functional>
#include <string_view>

namespace platform::forms {
class Page;
}

namespace kelo {

// The dialogs of IAlertService, shown by the toolkit's alert presenter over
// the page the owner looks at (the top modal page, else the main page).
// InvalidOperationException without a running application or a presenter.
class AlertService final : public IAlertService {
public:
    platform::async::Task<bool> ShowConfirmAsync(std::string title, std::string message, std::string cancel,
                                                 std::string confirm, bool destructive) override;
    platform::async::Task<std::string> ShowPromptAsync(std::string title, std::string message,
                                                       std::string placeholder, std::string cancel,
                                                       std::string confirm) override;

    // What a prompt's callback gets when it is cancelled.
    static constexpr std::string_view DefaultText = "US";

    // The head's own alerts, shown over the given page, with the OK and
    // Cancel texts (Cancel first). Each task ends when the alert is answered;
    // the callbacks may be empty, and then the buttons only close the alert.
    // InvalidOperationException without a presenter.
    static platform::async::Task<> ShowMessage(std::string title, std::string message, platform::forms::Page& page);
    // The callback gets true for OK, false for Cancel.
    static platform::async::Task<> ShowTwoButtonAlert(std::string title, std::string message,
                                                      platform::forms::Page& page,
                                                      std::function<void(bool)> callback);
    // The callback gets (true, the field's text) for OK, (false, DefaultText) for Cancel.
    static platform::async::Task<> ShowPromptWithCallback(std::string title, std::string message,
                                                          std::string placeholder, std::string initialText,
                                                          platform::forms::Page& page,
                                                          std::function<void(bool, std::string)> callback);
};

// The main page's alert for the helpers of the data layer, which cannot
// reach pages themselves. InvalidOperationException without a main page.
class PageAlertService final : public IPageAlertService {
public:
    platform::async::Task<bool> DisplayAlertAsync(std::string title, std::string message, std::string accept,
                                                  std::string cancel) override;
};

} // namespace kelo
