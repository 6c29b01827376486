#pragma once

#include "platform/async/Task.h"

#include <string>

namespace kelo {

// The alert of the application's main page; the platform head registers it
// in the dependency locator.
class IPageAlertService {
public:
    virtual ~IPageAlertService() = default;

    // Shows the alert and completes when it is closed, with whether the
    // accept button closed it.
    virtual platform::async::Task<bool> DisplayAlertAsync(std::string title, std::string message, std::string accept,
                                                          std::string cancel) = 0;
};

// The one-message notice of the helpers: the main page's alert with the
// localised notice title and OK text around the message; completes when the
// alert is closed.
platform::async::Task<> ShowNoticeAsync(std::string message);

} // namespace kelo
