#pragma once

#include "head/app/ThemeColorHelper.h"

#include "platform/web/render/Html.h"

namespace kelo::head {

// Writes the head's colour tables for the theme as CSS custom properties on
// the node (--theme-colour-NN, --theme-id-colour-N, the cell palette,
// --theme-shade) with the theme's light or dark scheme (data-scheme), so
// that every view of the screen takes them from there.
void AddThemeStyles(platform::web::Node& node, ThemeName name);

} // namespace kelo::head
