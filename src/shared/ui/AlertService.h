#pragma once

#include "shared/data/facades/PageAlert.h"
#include "shared/services/IAlertService.h"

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
};

// The main page's alert for the helpers of the data layer, which cannot
// reach pages themselves. InvalidOperationException without a main page.
class PageAlertService final : public IPageAlertService {
public:
    platform::async::Task<bool> DisplayAlertAsync(std::string title, std::string message, std::string accept,
                                                  std::string cancel) override;
};

} // namespace kelo
