#pragma once

#include "shared/app/IThemeCatalog.h"

#include <string_view>

namespace kelo {

// The eight colour themes of ThemePalettes, found by their exact display
// names. Applying a theme writes its entries into the application's
// resources (ThemeStyleBuilder) and then remembers its name in the string
// preferences under AppConstants::ThemePreferenceKey, so a theme that fails
// to build leaves the previous choice remembered.
class ThemeCatalog final : public IThemeCatalog {
public:
    // The default theme for an empty name or one that no theme has in
    // exactly this letter case; its name is then the one remembered.
    void ApplyTheme(std::string_view name) override;

    // Applies the remembered theme, or the default theme when none is remembered.
    void ApplyStoredTheme();
};

} // namespace kelo
