#include "shared/app/ThemeCatalog.h"

#include "platform/forms/Preferences.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleBuilder.h"

namespace kelo {

using platform::forms::Preferences;

void ThemeCatalog::ApplyTheme(std::string_view name) {
    const int theme = ThemePalettes::ThemeNumber(name).value_or(1);
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(theme));
    Preferences::Set(AppConstants::ThemePreferenceKey, ThemePalettes::DisplayName(theme));
}

void ThemeCatalog::ApplyStoredTheme() {
    ApplyTheme(Preferences::Get(AppConstants::ThemePreferenceKey, AppConstants::DefaultThemeName));
}

} // namespace kelo
