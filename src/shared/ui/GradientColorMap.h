#pragma once

#include "platform/core/Color.h"
#include "platform/core/ObservableCollection.h"

#include <optional>
#include <string_view>

namespace kelo {

// The two colours of a gradient drawn for a theme colour.
class GradientColorMap {
public:
    // The pair for a colour text the map does not hold.
    static constexpr std::string_view DefaultFirstText = "#C7C7CC";
    static constexpr std::string_view DefaultSecondText = "#8E8E93";

    // A new list of exactly two colours, first and second. The map holds the
    // main colours of the themes as "#RRGGBB" texts, matched exactly (letter
    // case counts); any other text, and none, gives the default pair.
    static platform::core::ObservableCollection<platform::core::Color> GetGradientColors(
        std::optional<std::string_view> hex);
};

} // namespace kelo
