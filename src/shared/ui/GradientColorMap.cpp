#include "shared/ui/GradientColorMap.h"

#include "shared/app/AppConstants.h"

#include <algorithm>
#include <array>

namespace kelo {

namespace {

struct GradientEntry {
    std::string_view colour;
    std::string_view first, second;
};

using C = AppConstants;

// Each theme colour runs from a lighter to a darker shade of itself.
constexpr std::array<GradientEntry, 13> Gradients = {{
    {C::ThemePreviewColour1, "#2E4560", "#111A24"},
    {C::ThemePreviewColour2, "#4A90F2", "#1558C0"},
    {C::ThemePreviewColour3, "#5BBF7D", "#2A7645"},
    {C::ThemePreviewColour4, "#F6A85A", "#C86C12"},
    {C::ThemePreviewColour5, "#A98BDA", "#6E4FA8"},
    {C::ThemePreviewColour6, "#DE5A62", "#A0222B"},
    {C::ThemePreviewColour7, "#3CC4C8", "#0D7E82"},
    {C::ThemePreviewColour8, "#6A707A", "#33373D"},
    // The lighter main colours that theme rows stored before keep their gradients.
    {"#2072ED", "#4A90F2", "#1558C0"},
    {"#3A9D5D", "#5BBF7D", "#2A7645"},
    {"#F08A24", "#F6A85A", "#C86C12"},
    {"#8E6CC8", "#A98BDA", "#6E4FA8"},
    {"#14A3A8", "#3CC4C8", "#0D7E82"},
}};

} // namespace

platform::core::ObservableCollection<platform::core::Color> GradientColorMap::GetGradientColors(
    std::optional<std::string_view> hex) {
    std::string_view first = DefaultFirstText;
    std::string_view second = DefaultSecondText;
    if (hex) {
        const auto found =
            std::find_if(Gradients.begin(), Gradients.end(), [&](const GradientEntry& e) { return e.colour == *hex; });
        if (found != Gradients.end()) {
            first = found->first;
            second = found->second;
        }
    }
    platform::core::ObservableCollection<platform::core::Color> colours;
    colours.Add(platform::core::Color::Parse(first));
    colours.Add(platform::core::Color::Parse(second));
    return colours;
}

} // namespace kelo
