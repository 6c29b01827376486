#include "shared/ui/GradientColorMap.h"

#include "shared/app/AppConstants.h"
#include "shared/ui/OptionsPreset.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kelo {
namespace {

using platform::core::Color;

std::pair<Color, Color> PairOf(std::optional<std::string_view> hex) {
    const auto colours = GradientColorMap::GetGradientColors(hex);
    EXPECT_EQ(colours.Count(), 2u);
    return {colours[0], colours[1]};
}

const std::pair<Color, Color> DefaultPair = {Color::Parse(GradientColorMap::DefaultFirstText),
                                             Color::Parse(GradientColorMap::DefaultSecondText)};

TEST(GradientColorMapTest, EveryThemeColourHasAPairOfItsOwn) {
    using C = AppConstants;
    std::set<std::string> seen;
    for (const std::string_view colour : {C::ThemePreviewColour1, C::ThemePreviewColour2, C::ThemePreviewColour3,
                                          C::ThemePreviewColour4, C::ThemePreviewColour5, C::ThemePreviewColour6,
                                          C::ThemePreviewColour7, C::ThemePreviewColour8}) {
        const auto [first, second] = PairOf(colour);
        EXPECT_NE(first, second) << colour;
        EXPECT_NE(std::pair(first, second), DefaultPair) << colour;
        seen.insert(first.ToHex() + second.ToHex());
    }
    EXPECT_EQ(seen.size(), 8u);
    // The preset's colour is one the map knows.
    EXPECT_NE(PairOf(OptionsPresetFactory::Create(OptionsPresetFactory::PresetName).ColorText), DefaultPair);
}

TEST(GradientColorMapTest, AnyOtherTextGivesTheDefaultPair) {
    const std::optional<std::string_view> cases[] = {
        std::nullopt, "", "2072ED", "#2072E", "#2072EDFF", "#123456", "#2072ed", " #2072ED", "#2072ED ", "not a colour",
    };
    for (const auto& hex : cases) EXPECT_EQ(PairOf(hex), DefaultPair) << hex.value_or("(none)");
}

} // namespace
} // namespace kelo
