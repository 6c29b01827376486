#include "shared/ui/FixedThemeColor.h"

#include "shared/app/AppConstants.h"
#include "shared/app/ThemePalettes.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(FixedThemeColorTest, AlwaysTheDefaultThemesColour) {
    EXPECT_EQ(FixedThemeColor::ThemeIdentifier, ThemePalettes::IdentifierOf(AppConstants::DefaultThemeName));
    EXPECT_EQ(FixedThemeColor::GetColor(), platform::core::Color::FromRgb(0x1B, 0x64, 0xD6));
    EXPECT_EQ(FixedThemeColor::GetColor(), FixedThemeColor::GetColor());
}

} // namespace
} // namespace kelo
