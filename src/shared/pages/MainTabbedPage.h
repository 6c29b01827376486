#pragma once

#include "platform/async/Task.h"
#include "platform/core/Lifetime.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/TabbedPage.h"

#include <cstdint>
#include <memory>

namespace platform::forms {
class Application;
}

namespace kelo {

struct ShortcutMessage;

// The main page after the first run: five tabs (statistics, scheduled
// services, expenses, maintenance, main menu), each a navigation stack of
// its own. It opens the page of a home-screen shortcut that the platform
// head announces through the message hub, for as long as it lives.
class MainTabbedPage : public platform::forms::TabbedPage {
public:
    MainTabbedPage();
    ~MainTabbedPage() override;

    // Shows the tab of a shortcut code: 0 → 0, 1 → 4, 2 → 2, 3 → 4, 4 → 4;
    // other codes change nothing.
    void SelectTab(std::int32_t code);

    // Builds the application's main tabbed page again on the tab shown, so
    // that every text its pages read when they were built (tab titles, page
    // titles, back labels) follows a new language of the texts. Nothing
    // happens while the main page is another page (the first-run page).
    static void RebuildShown(platform::forms::Application& app);

    // Shows the code's tab at its root, then opens the page registered for
    // the code there (PageMenu::Shortcut): code 4's modally, the others on
    // the tab's stack. Codes outside 0 to 4 do nothing; a code whose page is
    // not registered only shows the tab (and logs).
    platform::async::Task<> OnShortcutMessage(platform::forms::Application& sender, ShortcutMessage message);

private:
    platform::forms::Subscription shortcutSubscription_;
    // Gone with the page, so that a shortcut still being handled stops there.
    platform::core::Lifetime lifetime_;
};

} // namespace kelo
