#pragma once

#include "platform/async/Task.h"
#include "platform/forms/INavigation.h"

#include <memory>

namespace kelo {

// Pushes pages and drops any push asked for through it while one of its own
// pushes is still under way, so a double tap opens a page once. The one flag
// is shared by both operations and by the whole process; a refused push
// completes at once without error, and a failed push clears the flag before
// its exception reaches the caller.
class NavigationGuard {
public:
    static platform::async::Task<> PushAsync(platform::forms::INavigation& navigation,
                                             std::shared_ptr<platform::forms::Page> page, bool animated);
    static platform::async::Task<> PushModalAsync(platform::forms::INavigation& navigation,
                                                  std::shared_ptr<platform::forms::Page> page, bool animated);
};

} // namespace kelo
