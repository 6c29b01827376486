// Menus open pages by the kind of the tapped entry; a kind nobody registered
// opens nothing and says so in the log.

#include "platform/core/Log.h"
#include "platform/forms/Page.h"
#include "shared/app/PageRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

// Two page types without content, told apart by a dynamic cast, which shows which registration
// produced a page.
class ShopsPage final : public platform::forms::ContentPage {};
class ThemesPage final : public platform::forms::ContentPage {};

TEST(PageRegistryTest, EachMenuOpensANewPageOfTheKindRegisteredLastAndNothingForOtherKinds) {
    PageRegistry registry;
    registry.Register<ThemesPage>(PageMenu::Main, 2);
    // The same menu and kind are registered twice on purpose: the later entry wins, so kind 2 of
    // the main menu gives a ShopsPage.
    registry.Register<ShopsPage>(PageMenu::Main, 2);
    registry.Register<ThemesPage>(PageMenu::Settings, 0);

    const auto first = registry.Create(PageMenu::Main, 2);
    EXPECT_NE(std::dynamic_pointer_cast<ShopsPage>(first), nullptr);
    EXPECT_NE(registry.Create(PageMenu::Main, 2), first) << "a new page each time";
    EXPECT_NE(std::dynamic_pointer_cast<ThemesPage>(registry.Create(PageMenu::Settings, 0)), nullptr);

    std::vector<std::string> warnings;
    // The sink writes into a local vector by reference, so it has to be replaced again before that
    // vector goes away.
    auto previous = platform::core::Log::SetSink([&](platform::core::LogLevel level, std::string_view text) {
        if (level == platform::core::LogLevel::Warning) warnings.emplace_back(text);
    });
    // Kind 0 exists for the settings menu and kind 2 for the main menu; asking each menu for the
    // other's kind must find nothing.
    EXPECT_EQ(registry.Create(PageMenu::Main, 0), nullptr) << "kinds are counted per menu";
    EXPECT_EQ(registry.Create(PageMenu::Settings, 2), nullptr);
    // Restored before the next check, because a failing ASSERT leaves the test at once and would
    // skip this line.
    platform::core::Log::SetSink(std::move(previous));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("kind 0 of the main menu"), std::string::npos) << warnings[0];
}

} // namespace
} // namespace kelo
