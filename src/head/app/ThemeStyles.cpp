/*
 * Writes one theme's colours onto a markup node as CSS custom properties, which elements below the
 * node inherit and can read with var(). The light or dark scheme is set first, then each table
 * colour is looked up for the given name and written through Put. No state is kept between calls.
 */
#include "head/app/ThemeStyles.h"

#include "head/app/LayoutFactories.h"
#include "platform/web/Wire.h"

#include <string>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;

// Plain HeadColor results convert to OptionalColor, so one helper serves both kinds. An absent
// colour writes no property, which leaves var() to an inherited value or its own fallback.
void Put(platform::web::Node& node, platform::web::HtmlName property, const OptionalColor& colour) {
    if (colour) node.Style(property, colour->Css());
}

} // namespace

void AddThemeStyles(platform::web::Node& node, ThemeName name) {
    using H = ThemeColorHelper;
    using I = ThemeIdColorHelper;
    const bool dark = IsDarkTheme(name);
    node.Attr(attr::Scheme, dark ? "dark" : "light");
    // Tells the browser which scheme to use for its own controls and system colours.
    node.Style("color-scheme", dark ? "dark" : "light");
    Put(node, "--theme-colour-01", H::ThemeColor01(name));
    Put(node, "--theme-colour-02", H::ThemeColor02(name));
    Put(node, "--theme-colour-03", H::ThemeColor03(name));
    Put(node, "--theme-colour-04", H::ThemeColor04(name));
    Put(node, "--theme-colour-05", H::ThemeColor05(name));
    Put(node, "--theme-colour-06", H::ThemeColor06(name));
    Put(node, "--theme-colour-07", H::ThemeColor07(name));
    const auto triple = H::ThemeColor08(name);
    Put(node, "--theme-colour-08-1", triple.First);
    Put(node, "--theme-colour-08-2", triple.Second);
    Put(node, "--theme-colour-08-3", triple.Third);
    Put(node, "--theme-colour-09", H::ThemeColor09(name));
    Put(node, "--theme-colour-12", H::ThemeColor12());
    Put(node, "--theme-colour-13", H::ThemeColor13());
    Put(node, "--theme-colour-14", H::ThemeColor14());
    // For an unknown theme the pair and the cell palette are empty, so these six properties are
    // not written.
    const auto pair = H::ThemeColor15(name);
    Put(node, "--theme-colour-15-1", pair.First);
    Put(node, "--theme-colour-15-2", pair.Second);
    const auto cells = H::CellPalette(name);
    Put(node, "--cell-title", cells.TitleColor);
    Put(node, "--cell-subtitle", cells.SubtitleColor);
    Put(node, "--cell-card", cells.CardColor);
    Put(node, "--cell-symbol", cells.SymbolTintColor);
    Put(node, "--theme-id-colour-1", I::ThemeIdColor1());
    Put(node, "--theme-id-colour-2", I::ThemeIdColor2(name));
    Put(node, "--theme-id-colour-3", I::ThemeIdColor3(name));
    Put(node, "--theme-id-colour-4", I::ThemeIdColor4(name));
    Put(node, "--theme-id-colour-5", I::ThemeIdColor5(name));
    Put(node, "--theme-id-colour-6", I::ThemeIdColor6(name));
    Put(node, "--theme-shade", CardGridLayoutFactory::ThemeShadeColor(name));
    // Same source as --theme-colour-12, so the two change together.
    Put(node, "--theme-separator", H::ThemeColor12());
}

} // namespace kelo::head
