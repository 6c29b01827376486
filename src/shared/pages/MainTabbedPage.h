#pragma once

#include "platform/forms/TabbedPage.h"

#include <cstdint>

namespace kelo {

// The main page after the first run: five tabs (statistics, scheduled
// services, expenses, maintenance, main menu), each a navigation stack of
// its own.
class MainTabbedPage : public platform::forms::TabbedPage {
public:
    MainTabbedPage();

    // Shows the tab of a shortcut code: 0 → 0, 1 → 4, 2 → 2, 3 → 4, 4 → 4;
    // other codes change nothing.
    void SelectTab(std::int32_t code);
};

} // namespace kelo
