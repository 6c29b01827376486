#include "shared/ui/ChartKinds.h"

#include <array>
#include <string>
#include <utility>

namespace kelo {

using platform::core::Color;

int ChartKindToOptionKind(int kind) {
    switch (kind) {
    case 7: return 3;
    case 8: return 4;
    case 0: return 5;
    case 2: return 6;
    case 1: return 7;
    case 9: return 8;
    case 3: return 10;
    case 11: return 11;
    case 12: return 12;
    case 4: return 9;
    default: return 0;
    }
}

namespace {

// The ring's nine colours, in segment order.
constexpr std::array<std::string_view, 9> OverviewColors{"#289FE6", "#00BDAE", "#F5921F", "#7F84E8", "#E56590",
                                                         "#8DC63F", "#FDCB2E", "#9A6CBE", "#4E5E6E"};

// The pairs of the other known texts.
constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 2>>, 25> Pairs{{
    {"#289FE6", {"#289FE6", "#1B6FA3"}}, {"#00BDAE", {"#00BDAE", "#00857A"}}, {"#F5921F", {"#F5921F", "#B86B12"}},
    {"#7F84E8", {"#7F84E8", "#5257B8"}}, {"#E56590", {"#E56590", "#A8436A"}}, {"#8DC63F", {"#8DC63F", "#5F8A25"}},
    {"#FDCB2E", {"#FDCB2E", "#C49A14"}}, {"#9A6CBE", {"#9A6CBE", "#6C4690"}}, {"#4E5E6E", {"#4E5E6E", "#2F3A45"}},
    {"#FF5E5E", {"#FF5E5E", "#B83A3A"}}, {"#3BB273", {"#3BB273", "#257A4D"}}, {"#2E86AB", {"#2E86AB", "#1D5A73"}},
    {"#F6AE2D", {"#F6AE2D", "#B57D1A"}}, {"#86BBD8", {"#86BBD8", "#5A8AA6"}}, {"#33658A", {"#33658A", "#1F4260"}},
    {"#F26419", {"#F26419", "#A8420D"}}, {"#758E4F", {"#758E4F", "#4E6133"}}, {"#C1666B", {"#C1666B", "#8A4246"}},
    {"#48A9A6", {"#48A9A6", "#2F7472"}}, {"#D4B483", {"#D4B483", "#A08359"}}, {"#4281A4", {"#4281A4", "#2A5770"}},
    {"#E4DFDA", {"#E4DFDA", "#A9A29B"}}, {"#9BC53D", {"#9BC53D", "#6B8A26"}}, {"#5BC0EB", {"#5BC0EB", "#3A87A8"}},
    {"#FA7921", {"#FA7921", "#B35412"}},
}};

std::vector<Color> PaletteColors(auto texts) {
    std::vector<Color> colors;
    for (const std::string_view text : texts) colors.push_back(Color::Parse(text));
    return colors;
}

} // namespace

std::vector<Color> ChartPalette::For(std::optional<std::string_view> colorText) {
    if (colorText && colorText->size() == 7) {
        if (*colorText == OverviewPaletteText) return PaletteColors(OverviewColors);
        for (const auto& [text, pair] : Pairs)
            if (text == *colorText) return PaletteColors(pair);
    }
    return PaletteColors(std::array{OverviewColors[0], OverviewColors[1]});
}

} // namespace kelo
