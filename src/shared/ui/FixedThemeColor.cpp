#include "shared/ui/FixedThemeColor.h"

#include "shared/app/AppConstants.h"

namespace kelo {

platform::core::Color FixedThemeColor::GetColor() {
    // The default theme's row carries the second preview colour as its main colour.
    return platform::core::Color::Parse(AppConstants::ThemePreviewColour2);
}

} // namespace kelo
