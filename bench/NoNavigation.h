/*
 * Provides a stateless INavigation for constructing view models without a user interface: both
 * stacks are always empty, and a pushed page is dropped rather than recorded.
 */
#pragma once

#include "platform/async/Task.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/Page.h"

#include <memory>
#include <vector>

namespace bench {

// A navigation that nothing uses: the view models under measure open no page.
class NoNavigation final : public platform::forms::INavigation {
public:
    std::vector<std::shared_ptr<platform::forms::Page>> NavigationStack() const override { return {}; }
    std::vector<std::shared_ptr<platform::forms::Page>> ModalStack() const override { return {}; }
    platform::async::Task<> PushAsync(std::shared_ptr<platform::forms::Page>, bool) override { co_return; }
    // With no stack behind it, a pop has no page to hand back and yields null, so a caller must
    // not dereference the result.
    platform::async::Task<std::shared_ptr<platform::forms::Page>> PopAsync(bool) override { co_return nullptr; }
    platform::async::Task<> PopToRootAsync(bool) override { co_return; }
    platform::async::Task<> PushModalAsync(std::shared_ptr<platform::forms::Page>, bool) override { co_return; }
    platform::async::Task<std::shared_ptr<platform::forms::Page>> PopModalAsync(bool) override { co_return nullptr; }
};

} // namespace bench
