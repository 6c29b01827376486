#pragma once

#include "platform/async/Task.h"

#include <memory>
#include <vector>

namespace platform::forms {

class Page;

// The navigation a page offers: the stack of the navigation page it lives
// in, and the application's one modal stack. Each operation completes when
// the change is shown; its errors arrive through the task. `animated` is
// accepted for the callers' sake: nothing is animated here.
class INavigation {
public:
    virtual ~INavigation() = default;

    // The pages of the navigation page, root first; empty outside one.
    virtual std::vector<std::shared_ptr<Page>> NavigationStack() const = 0;
    // The pages shown modally over the main page, oldest first.
    virtual std::vector<std::shared_ptr<Page>> ModalStack() const = 0;

    // InvalidOperationException outside a navigation page, or for a page
    // that already has a parent; ArgumentNullException for null.
    virtual async::Task<> PushAsync(std::shared_ptr<Page> page, bool animated = true) = 0;
    // The popped page, or null when only the root is left.
    virtual async::Task<std::shared_ptr<Page>> PopAsync(bool animated = true) = 0;
    virtual async::Task<> PopToRootAsync(bool animated = true) = 0;
    // InvalidOperationException without a running application.
    virtual async::Task<> PushModalAsync(std::shared_ptr<Page> page, bool animated = true) = 0;
    // The closed page; InvalidOperationException when no page is shown modally.
    virtual async::Task<std::shared_ptr<Page>> PopModalAsync(bool animated = true) = 0;

};

} // namespace platform::forms
