#include "shared/ui/FixedThemeColor.h"

#include "shared/app/AppConstants.h"
#include "shared/app/ThemePalettes.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(FixedThemeColorTest, AlwaysTheDefaultThemesColour) {
    EXPECT_EQ(FixedThemeColor::ThemeIdentifier, ThemePalettes::IdentifierOf(AppConstants::DefaultThemeName));
    EXPECT_EQ(FixedThemeColor::GetColor(), platform::core::Color::FromRgb(0x20, 0x72, 0xED));
    EXPECT_EQ(FixedThemeColor::GetColor(), FixedThemeColor::GetColor());
}

} // namespace
} // namespace kelo
