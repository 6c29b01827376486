#include "shared/ui/NavigationGuard.h"

#include "platform/forms/Page.h"

#include <exception>

namespace kelo {
namespace {

using platform::async::Task;
using platform::forms::INavigation;
using platform::forms::Page;

// Read and set on the main thread before the first await, so two calls in a
// row never both push.
bool pushing = false;

Task<> GuardedAsync(INavigation& navigation, std::shared_ptr<Page> page, bool animated, bool modal) {
    if (pushing) co_return;
    pushing = true;
    std::exception_ptr failure;
    try {
        if (modal)
            co_await navigation.PushModalAsync(std::move(page), animated);
        else
            co_await navigation.PushAsync(std::move(page), animated);
    } catch (...) {
        failure = std::current_exception();
    }
    pushing = false;
    if (failure) std::rethrow_exception(failure);
}

} // namespace

Task<> NavigationGuard::PushAsync(INavigation& navigation, std::shared_ptr<Page> page, bool animated) {
    return GuardedAsync(navigation, std::move(page), animated, false);
}

Task<> NavigationGuard::PushModalAsync(INavigation& navigation, std::shared_ptr<Page> page, bool animated) {
    return GuardedAsync(navigation, std::move(page), animated, true);
}

} // namespace kelo
