#pragma once

#include "platform/core/Color.h"

#include <optional>
#include <string>
#include <string_view>

// The head's own colour tables, keyed by the current theme name. The head's
// native-style views (icons, cells, tables, panels) take their colours from
// here rather than from the page styles; each call reads the theme afresh.
namespace kelo::head {

// The system colours the head uses by role, drawn by the browser (so they
// follow the light or dark scheme of the theme).
enum class PlatformColour { None, Text, Placeholder, Label, Fill, Tint, Overlay, Secondary };

// A colour of the tables: a fixed RGBA value or one of the system colours.
struct HeadColor {
    PlatformColour Platform = PlatformColour::None;
    platform::core::Color Rgb{};

    static HeadColor FromRgb(int r, int g, int b, double alpha = 1.0);
    static constexpr HeadColor System(PlatformColour role, double alpha = 1.0) {
        return HeadColor{role, platform::core::Color(0, 0, 0, alpha)};
    }
    // The colour as CSS: "#rrggbb", "rgba(...)" or the system colour's custom
    // property (mixed with transparency for an alpha below 1).
    std::string Css() const;

    friend bool operator==(const HeadColor&, const HeadColor&) = default;
};

using OptionalColor = std::optional<HeadColor>;

struct ThemeColorPair {
    OptionalColor First;
    OptionalColor Second;
};

struct ThemeColorTriple {
    OptionalColor First;
    OptionalColor Second;
    OptionalColor Third;
};

struct ThemeColorQuad {
    OptionalColor TitleColor;
    OptionalColor SubtitleColor;
    OptionalColor CardColor;
    OptionalColor SymbolTintColor;
};

// Same shape as ThemeColorQuad; nothing fills it.
struct ThemeColorQuadB {
    OptionalColor TitleColor;
    OptionalColor SubtitleColor;
    OptionalColor CardColor;
    OptionalColor SymbolTintColor;
};

// The theme name the tables are read for: the remembered theme, or the
// default one; nothing for "no name".
using ThemeName = std::optional<std::string_view>;

// Matches the theme name exactly, letter case included. Every operation has
// a form for a given name (what the parameterless form does with the current one).
class ThemeColorHelper {
public:
    ThemeColorHelper() = default;

    static std::string CurrentThemeName();

    static HeadColor ThemeColor01();
    static HeadColor ThemeColor02();
    static HeadColor ThemeColor03();
    static HeadColor ThemeColor04();
    static HeadColor ThemeColor05();
    static HeadColor ThemeColor06();
    static HeadColor ThemeColor07();
    static ThemeColorTriple ThemeColor08();
    static HeadColor ThemeColor09();
    static ThemeColorQuad CellPaletteWithoutTint();
    static ThemeColorQuad CellPalette();
    static HeadColor ThemeColor12();
    static HeadColor ThemeColor13();
    static HeadColor ThemeColor14(const std::string& unused = {});
    static ThemeColorPair ThemeColor15();

    static HeadColor ThemeColor01(ThemeName name);
    static HeadColor ThemeColor02(ThemeName name);
    static HeadColor ThemeColor03(ThemeName name);
    static HeadColor ThemeColor04(ThemeName name);
    static HeadColor ThemeColor05(ThemeName name);
    static HeadColor ThemeColor06(ThemeName name);
    static HeadColor ThemeColor07(ThemeName name);
    static ThemeColorTriple ThemeColor08(ThemeName name);
    static HeadColor ThemeColor09(ThemeName name);
    static ThemeColorQuad CellPaletteWithoutTint(ThemeName name);
    static ThemeColorQuad CellPalette(ThemeName name);
    static ThemeColorPair ThemeColor15(ThemeName name);

    // The colours by the roles other views know them under.
    static HeadColor PanelThemeColor() { return ThemeColor02(); }
    static HeadColor CaptionThemeColor() { return ThemeColor09(); }
    static HeadColor BackdropThemeColor() { return ThemeColor13(); }
    // Icons: the general icon tint, documents and the seal.
    static HeadColor IconThemeColor() { return ThemeColor06(); }
    static HeadColor DocumentThemeColor() { return ThemeColor04(); }
    static HeadColor SealThemeColor() { return ThemeColor01(); }
    // Table separators.
    static HeadColor SeparatorThemeColor() { return ThemeColor12(); }
};

// Matches the lower-cased theme name against the lower-cased theme names.
class ThemeIdColorHelper {
public:
    ThemeIdColorHelper() = default;

    static HeadColor ThemeIdColor1();
    static HeadColor ThemeIdColor2();
    static HeadColor ThemeIdColor3();
    static HeadColor ThemeIdColor4();
    static HeadColor ThemeIdColor5();
    static HeadColor ThemeIdColor6();

    static HeadColor ThemeIdColor2(ThemeName name);
    static HeadColor ThemeIdColor3(ThemeName name);
    static HeadColor ThemeIdColor4(ThemeName name);
    static HeadColor ThemeIdColor5(ThemeName name);
    static HeadColor ThemeIdColor6(ThemeName name);
};

// Whether the theme is one of the two dark ones (by the lower-cased name).
bool IsDarkTheme(ThemeName name);

} // namespace kelo::head
