#include "shared/app/ThemeNames.h"

#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"

#include <array>
#include <utility>

namespace kelo {

std::string ThemeDisplayName(std::string_view key) {
    using Text = std::string (*)();
    static constexpr std::array<std::pair<std::string_view, Text>, 8> Names = {{
        {AppConstants::DefaultThemeName, &AppResources::ThemeNameHarbourText},
        {AppConstants::ThemeName2, &AppResources::ThemeNameMidnightText},
        {AppConstants::ThemeName3, &AppResources::ThemeNameMeadowText},
        {AppConstants::ThemeName4, &AppResources::ThemeNameSunsetText},
        {AppConstants::ThemeName5, &AppResources::ThemeNameLavenderText},
        {AppConstants::ThemeName6, &AppResources::ThemeNameCrimsonText},
        {AppConstants::ThemeName7, &AppResources::ThemeNameLagoonText},
        {AppConstants::ThemeName8, &AppResources::ThemeNameGraphiteText},
    }};
    for (const auto& [name, text] : Names)
        if (name == key) return text();
    return std::string(key);
}

} // namespace kelo
