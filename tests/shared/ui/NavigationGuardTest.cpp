#include "shared/ui/NavigationGuard.h"

#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Errors.h"
#include "platform/forms/Page.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::forms::ContentPage;
using platform::forms::Page;

// Records each push; every push stays under way until the test finishes it.
class HeldNavigation final : public platform::forms::INavigation {
public:
    struct Push {
        std::shared_ptr<Page> page;
        bool animated;
        bool modal;
        TaskCompletionSource<void> done;
    };
    std::vector<std::shared_ptr<Push>> pushes;

    std::vector<std::shared_ptr<Page>> NavigationStack() const override { return {}; }
    std::vector<std::shared_ptr<Page>> ModalStack() const override { return {}; }
    Task<> PushAsync(std::shared_ptr<Page> page, bool animated) override { return Record(page, animated, false); }
    Task<> PushModalAsync(std::shared_ptr<Page> page, bool animated) override { return Record(page, animated, true); }
    Task<std::shared_ptr<Page>> PopAsync(bool) override { return Task<std::shared_ptr<Page>>::FromResult(nullptr); }
    Task<> PopToRootAsync(bool) override { return Task<>::CompletedTask(); }
    Task<std::shared_ptr<Page>> PopModalAsync(bool) override {
        return Task<std::shared_ptr<Page>>::FromResult(nullptr);
    }

private:
    Task<> Record(std::shared_ptr<Page> page, bool animated, bool modal) {
        auto push = std::make_shared<Push>(Push{std::move(page), animated, modal, {}});
        pushes.push_back(push);
        return push->done.Task();
    }
};

TEST(NavigationGuardTest, PushesWhileOneIsUnderWayAreDroppedWhateverTheirKind) {
    HeldNavigation navigation;
    auto first = std::make_shared<ContentPage>();
    auto running = NavigationGuard::PushAsync(navigation, first, false);
    auto again = NavigationGuard::PushAsync(navigation, std::make_shared<ContentPage>(), true);
    auto modal = NavigationGuard::PushModalAsync(navigation, std::make_shared<ContentPage>(), true);

    EXPECT_TRUE(again.IsCompleted());
    EXPECT_FALSE(again.IsFaulted());
    EXPECT_TRUE(modal.IsCompleted());
    ASSERT_EQ(navigation.pushes.size(), 1U);
    EXPECT_EQ(navigation.pushes[0]->page, first);
    EXPECT_FALSE(navigation.pushes[0]->animated);
    EXPECT_FALSE(navigation.pushes[0]->modal);
    EXPECT_FALSE(running.IsCompleted());

    navigation.pushes[0]->done.SetResult();
    ASSERT_TRUE(running.IsCompleted());
    running.Result();

    auto next = NavigationGuard::PushModalAsync(navigation, std::make_shared<ContentPage>(), true);
    ASSERT_EQ(navigation.pushes.size(), 2U);
    EXPECT_TRUE(navigation.pushes[1]->modal);
    EXPECT_TRUE(navigation.pushes[1]->animated);
    navigation.pushes[1]->done.SetResult();
    next.Result();
}

TEST(NavigationGuardTest, AFailedPushReachesTheCallerAndLeavesTheGuardIdle) {
    HeldNavigation navigation;
    auto failing = NavigationGuard::PushAsync(navigation, std::make_shared<ContentPage>(), true);
    navigation.pushes[0]->done.SetException(
        std::make_exception_ptr(platform::core::InvalidOperationException("already has a parent")));
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), platform::core::InvalidOperationException);

    auto next = NavigationGuard::PushAsync(navigation, std::make_shared<ContentPage>(), true);
    EXPECT_EQ(navigation.pushes.size(), 2U);
    navigation.pushes[1]->done.SetResult();
    next.Result();
}

} // namespace
} // namespace kelo
