#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Application.h"

#include <functional>
#include <memory>
#include <string_view>

namespace platform::forms {
class Page;
}

namespace kelo {

// The application object: picks the main page (the first-run page once,
// else the main tabbed page), hands the platform's culture to the texts and
// applies the stored theme at start.
class App : public platform::forms::Application {
public:
    // The platform this program is built for (the only one with a first-run
    // page) and the other one whose culture is taken over.
    static constexpr std::string_view PrimaryPlatformName = "Linux";
    static constexpr std::string_view SecondaryPlatformName = "Web";
    // Present in the application's properties once the first-run page was shown.
    static constexpr std::string_view FirstRunPropertyKey = "FirstRunShown";

    // Makes the first-run page, already wrapped for navigation.
    using FirstRunPageFactory = std::function<std::shared_ptr<platform::forms::Page>()>;

    App();

    platform::async::Task<> RunStartup();

    static void MarkStarted() noexcept { appStartedFlag_ = true; }
    static bool AppStartedFlag() noexcept { return appStartedFlag_; }
    static void SetAppStartedFlag(bool value) noexcept { appStartedFlag_ = value; }

    // Where the onboarding registers its page; none registered: no first run.
    static void SetFirstRunPage(FirstRunPageFactory factory) { firstRunPage_ = std::move(factory); }

protected:
    void OnStart() override;

private:
    void HandOverCulture();
    std::shared_ptr<platform::forms::Page> ChooseMainPage();

    static inline bool appStartedFlag_ = false;
    static inline FirstRunPageFactory firstRunPage_;
};

} // namespace kelo
