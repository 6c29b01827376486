// Texts on the statistics cards read at 4.5:1 in every theme, as drawn (the
// card at its opacity over the page); a theme colour that reads is kept.

#include "shared/app/ChartCardText.h"

#include "platform/core/Color.h"
#include "shared/app/ThemePalettes.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo {
namespace {

using platform::core::Color;

Color Param(const ThemePalettes::Parameters& theme, int number) { return Color::Parse(theme.at(number - 1)); }

Color Drawn(const Color& colour, const Color& page) {
    const double a = chartcard::CardOpacity;
    return Color(page.R() + (colour.R() - page.R()) * a, page.G() + (colour.G() - page.G()) * a,
                 page.B() + (colour.B() - page.B()) * a);
}

TEST(ChartCardTextTest, TheChartTextAndTheCardTitleReadOnTheCardsOfEveryTheme) {
    // The chart texts, and the card titles.
    for (const int parameter : {61, 74}) {
        for (int number = 1; number <= ThemePalettes::ThemeCount; ++number) {
            const auto theme = ThemePalettes::ForTheme(number);
            const Color page = Param(theme, 2);
            const Color card = Drawn(Param(theme, 58), page);
            const Color own = Param(theme, parameter);
            const Color shown = chartcard::ReadableText(own, theme);
            const std::string where = "parameter " + std::to_string(parameter) + ", theme " + std::to_string(number);
            EXPECT_GE(chartcard::ContrastRatio(Drawn(shown, page), card), 4.5) << where;
            if (chartcard::ContrastRatio(Drawn(own, page), card) >= chartcard::WantedContrast) {
                EXPECT_EQ(shown, own) << where << ": a colour that reads is kept";
            }
        }
    }
}

TEST(ChartCardTextTest, ContrastRatiosAreTheUsualOnes) {
    EXPECT_NEAR(chartcard::ContrastRatio(Color(0, 0, 0), Color(1, 1, 1)), 21.0, 1e-9);
    EXPECT_NEAR(chartcard::ContrastRatio(Color(1, 1, 1), Color(1, 1, 1)), 1.0, 1e-9);
    // #767676 on white is the familiar 4.54:1.
    EXPECT_NEAR(chartcard::ContrastRatio(Color::Parse("#767676"), Color(1, 1, 1)), 4.54, 0.01);
}

} // namespace
} // namespace kelo
