/*
 * Turns a theme name into colours: the name is resolved to a column, and the column indexes
 * constant rows that hold one colour per theme. A missing or unknown name resolves to the last
 * column, so a lookup has no failure path. The forms without a parameter fetch the current theme
 * name and call the named forms, which makes the rows the one place to change a theme's colour.
 * Results stay symbolic, as a fixed value or a system role, until Css turns them into text.
 */
#include "head/app/ThemeColorHelper.h"

#include "shared/app/AppConstants.h"
#include "shared/app/ThemeStyleMap.h"

#include "platform/web/render/ElementRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kelo::head {

namespace {

// The eight themes as the tables' columns, plus the column for any other name.
enum Column { Midnight, Lagoon, Harbour, Lavender, Sunset, Crimson, Meadow, Graphite, Other };
// Counts Other as well, so each Column value is a valid index. When a theme is added, raise this
// and extend each row in enumerator order: a row that is too short still compiles and leaves a
// default colour, or no colour, at its end.
constexpr int kColumns = 9;

struct ThemeColumn {
    std::string_view Name;
    Column Index;
};

// Ties each theme constant to its column. The numbers in the constants' names do not follow the
// column order, so rows must be filled by Column and not by those numbers.
const std::array<ThemeColumn, 8> kThemes = {{
    {AppConstants::ThemeName2, Midnight},
    {AppConstants::ThemeName7, Lagoon},
    {AppConstants::DefaultThemeName, Harbour},
    {AppConstants::ThemeName5, Lavender},
    {AppConstants::ThemeName4, Sunset},
    {AppConstants::ThemeName6, Crimson},
    {AppConstants::ThemeName3, Meadow},
    {AppConstants::ThemeName8, Graphite},
}};

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for the
// negative values a plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Compares with letter case intact. The empty name is dealt with first, since dereferencing an
// empty optional is undefined.
Column ExactColumn(ThemeName name) {
    if (!name) return Other;
    for (const auto& theme : kThemes)
        if (theme.Name == *name) return theme.Index;
    return Other;
}

// Lowers both the given name and each theme's name, so the constants may be spelt in mixed case
// and still match.
Column LowerColumn(ThemeName name) {
    if (!name) return Other;
    const std::string lowered = Lower(*name);
    for (const auto& theme : kThemes)
        if (Lower(theme.Name) == lowered) return theme.Index;
    return Other;
}

using Row = std::array<HeadColor, kColumns>;
using OptionalRow = std::array<OptionalColor, kColumns>;

HeadColor Rgb(int r, int g, int b) { return HeadColor::FromRgb(r, g, b); }
// Roles rather than values: the browser supplies the actual colour. Objects at this level are
// initialised from top to bottom, so these names and Grey have to stay above the rows that copy
// them.
const HeadColor Text = HeadColor::System(PlatformColour::Text);
const HeadColor Label = HeadColor::System(PlatformColour::Label);
const HeadColor Placeholder = HeadColor::System(PlatformColour::Placeholder);
const HeadColor Tint = HeadColor::System(PlatformColour::Tint);
const HeadColor Fill = HeadColor::System(PlatformColour::Fill);
const HeadColor Grey = Rgb(156, 156, 156);

// Columns: Midnight, Lagoon, Harbour, Lavender, Sunset, Crimson, Meadow, Graphite, other.
const Row kColor01 = {Rgb(189, 189, 93), Rgb(49, 44, 50), Rgb(189, 189, 93), Rgb(189, 189, 93), Rgb(189, 189, 93),
                      Rgb(49, 44, 50),   Rgb(49, 44, 50), Text,               Label};
const Row kColor02 = {Grey, Text, Text, Text, Text, Text, Text, Grey, Text};
// Differs from kColor02 in the Graphite column alone: Text here, Grey there.
const Row kColor03 = {Grey, Text, Text, Text, Text, Text, Text, Text, Text};
const Row kColor04 = {Rgb(104, 98, 190), Rgb(104, 98, 190), Rgb(116, 190, 153), Rgb(104, 98, 190), Rgb(104, 98, 190),
                      Rgb(104, 98, 190), Rgb(104, 98, 190), Rgb(104, 98, 190),  Text};
const Row kColor05 = {Rgb(94, 99, 186), Text, Text, Text, Text, Text, Text, Text, Text};
const Row kColor06 = {Placeholder,    Rgb(87, 85, 86), Placeholder, Text, Rgb(146, 132, 122),
                      Rgb(87, 85, 86), Rgb(49, 44, 50), Placeholder, Label};
const Row kColor07 = {Text, Text, Grey, Text, Text, Text, Text, Text, Grey};
// Holds the same values as kColor02 but is a row of its own, so a change to one does not reach the
// other.
const Row kColor09 = {Grey, Text, Text, Text, Text, Text, Text, Grey, Text};

// The three kTriple rows are read at one column and belong together: Midnight gives 140,140,140,
// then Tint, then 45,45,57.
const Row kTripleFirst = {Rgb(140, 140, 140), Rgb(65, 105, 225), Rgb(140, 140, 140), Rgb(194, 173, 169), Rgb(140, 140, 140),
                          Rgb(128, 112, 140), Rgb(63, 63, 63),   Rgb(140, 140, 140), Rgb(63, 63, 63)};
const Row kTripleSecond = {Tint, Text, Rgb(141, 114, 253), Text, Rgb(88, 21, 9), Text, Rgb(88, 21, 9), Text, Tint};
const Row kTripleThird = {Rgb(45, 45, 57),    Rgb(196, 190, 187), Rgb(239, 239, 244), Rgb(196, 190, 187), Rgb(237, 209, 178),
                          Rgb(196, 190, 187), Rgb(169, 197, 183), Rgb(45, 45, 57),    Rgb(239, 239, 244)};

// The cell rows end in nullopt, so an unknown theme gets no cell colours at all, and the reader
// has to check before using one.
const OptionalRow kCellTitle = {Rgb(140, 140, 140), Text, Text, Text, Text, Text, Text, Rgb(140, 140, 140), std::nullopt};
const OptionalRow kCellSubtitle = {Label, Text, Label, Text, Label, Text, Text, Label, std::nullopt};
const OptionalRow kCellCard = {Rgb(57, 57, 71),    Rgb(116, 139, 196), Rgb(211, 205, 205), Rgb(176, 134, 181), Rgb(212, 183, 151),
                               Rgb(196, 130, 158), Rgb(121, 135, 109), Rgb(57, 57, 71),    std::nullopt};
const OptionalRow kCellSymbol = {Rgb(98, 98, 117), Rgb(49, 44, 50), Rgb(98, 98, 117), Rgb(49, 44, 50), Rgb(49, 44, 50),
                                 Rgb(49, 44, 50),  Rgb(49, 44, 50), Rgb(98, 98, 117), std::nullopt};

// Read as a pair at one column, with nothing for an unknown theme. Harbour is the exception among
// the themes: Text with 248,247,247, where the others have a fixed first colour and 65,67,79.
const OptionalRow kPairFirst = {Rgb(178, 177, 180), Rgb(211, 205, 205), Text, Rgb(211, 205, 205), Rgb(211, 205, 205),
                                Rgb(211, 205, 205), Rgb(211, 205, 205), Rgb(178, 177, 180), std::nullopt};
const OptionalRow kPairSecond = {Rgb(65, 67, 79), Rgb(65, 67, 79), Rgb(248, 247, 247), Rgb(65, 67, 79), Rgb(65, 67, 79),
                                 Rgb(65, 67, 79), Rgb(65, 67, 79), Rgb(65, 67, 79),    std::nullopt};

// kId3, kId5 and kId6 agree except in two columns. Harbour is 239,239,244 in kId3 and kId6 but
// 210,211,218 in kId5; the last column is 239,239,244 in kId3 but 140,140,140 in the other two.
// Check all three when changing a shared theme colour.
const Row kId3 = {Rgb(45, 45, 57),    Rgb(112, 147, 219), Rgb(239, 239, 244), Rgb(139, 102, 139), Rgb(237, 211, 196),
                  Rgb(227, 138, 174), Rgb(142, 164, 122), Rgb(77, 71, 112),   Rgb(239, 239, 244)};
const Row kId4 = {Rgb(140, 140, 140), Text, Text, Text, Text, Text, Text, Text, Text};
const Row kId5 = {Rgb(45, 45, 57),    Rgb(112, 147, 219), Rgb(210, 211, 218), Rgb(139, 102, 139), Rgb(237, 211, 196),
                  Rgb(227, 138, 174), Rgb(142, 164, 122), Rgb(77, 71, 112),   Rgb(140, 140, 140)};
const Row kId6 = {Rgb(45, 45, 57),    Rgb(112, 147, 219), Rgb(239, 239, 244), Rgb(139, 102, 139), Rgb(237, 211, 196),
                  Rgb(227, 138, 174), Rgb(142, 164, 122), Rgb(77, 71, 112),   Rgb(140, 140, 140)};

// Shared by both cell palettes, which differ only in the symbol tint. An empty tint has two
// possible causes: withTint was false, or the theme is unknown, in which case the other three are
// empty too.
ThemeColorQuad Cells(ThemeName name, bool withTint) {
    const Column column = ExactColumn(name);
    ThemeColorQuad quad{kCellTitle[column], kCellSubtitle[column], kCellCard[column], std::nullopt};
    if (withTint) quad.SymbolTintColor = kCellSymbol[column];
    return quad;
}

} // namespace

// Scales channels from 0–255 to 0–1, so 45 becomes about 0.176. The divisor must stay a
// floating-point number, as integer division would turn each channel below 255 into 0. Alpha is
// passed on as it is, already a fraction.
HeadColor HeadColor::FromRgb(int r, int g, int b, double alpha) {
    return HeadColor{PlatformColour::None, platform::core::Color(r / 255.0, g / 255.0, b / 255.0, alpha)};
}

std::string HeadColor::Css() const {
    // A system colour's value is known only to the browser, so its alpha cannot be written into
    // the colour and is mixed in by CSS instead. Fill at 0.5 becomes a color-mix of
    // var(--platform-fill) at 50% with transparent. Fixed colours skip this and leave their alpha
    // to CssColor.
    if (Platform != PlatformColour::None && Rgb.A() < 1) {
        // Recurses once at most: System defaults to alpha 1, so the inner call goes straight to
        // the switch.
        const std::string opaque = HeadColor::System(Platform).Css();
        return "color-mix(in srgb, " + opaque + " " + platform::web::CssNumber(Rgb.A() * 100) + "%, transparent)";
    }
    switch (Platform) {
    case PlatformColour::None: return platform::web::CssColor(Rgb);
    case PlatformColour::Text: return "var(--platform-text)";
    case PlatformColour::Placeholder: return "var(--platform-placeholder)";
    case PlatformColour::Label: return "var(--platform-label)";
    case PlatformColour::Fill: return "var(--platform-fill)";
    case PlatformColour::Tint: return "var(--tint)";
    case PlatformColour::Overlay: return "var(--platform-overlay)";
    case PlatformColour::Secondary: return "var(--platform-secondary)";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new role lacks its case.
    return {};
}

std::string ThemeColorHelper::CurrentThemeName() { return ThemeStyleMap::CurrentThemeName(); }

HeadColor ThemeColorHelper::ThemeColor01(ThemeName name) { return kColor01[ExactColumn(name)]; }
HeadColor ThemeColorHelper::ThemeColor02(ThemeName name) { return kColor02[ExactColumn(name)]; }
HeadColor ThemeColorHelper::ThemeColor03(ThemeName name) { return kColor03[ExactColumn(name)]; }
HeadColor ThemeColorHelper::ThemeColor04(ThemeName name) { return kColor04[ExactColumn(name)]; }
HeadColor ThemeColorHelper::ThemeColor05(ThemeName name) { return kColor05[ExactColumn(name)]; }
HeadColor ThemeColorHelper::ThemeColor06(ThemeName name) { return kColor06[ExactColumn(name)]; }
// The one accessor of this class that ignores letter case.
HeadColor ThemeColorHelper::ThemeColor07(ThemeName name) { return kColor07[LowerColumn(name)]; }
ThemeColorTriple ThemeColorHelper::ThemeColor08(ThemeName name) {
    const Column column = ExactColumn(name);
    return {kTripleFirst[column], kTripleSecond[column], kTripleThird[column]};
}
HeadColor ThemeColorHelper::ThemeColor09(ThemeName name) { return kColor09[ExactColumn(name)]; }
ThemeColorQuad ThemeColorHelper::CellPaletteWithoutTint(ThemeName name) { return Cells(name, false); }
ThemeColorQuad ThemeColorHelper::CellPalette(ThemeName name) { return Cells(name, true); }
ThemeColorPair ThemeColorHelper::ThemeColor15(ThemeName name) {
    const Column column = ExactColumn(name);
    return {kPairFirst[column], kPairSecond[column]};
}

// CurrentThemeName returns a temporary string that ThemeName merely views. It lives until the end
// of the full expression, long enough for the lookup; keeping such a ThemeName in a variable would
// leave it dangling.
HeadColor ThemeColorHelper::ThemeColor01() { return ThemeColor01(CurrentThemeName()); }
HeadColor ThemeColorHelper::ThemeColor02() { return ThemeColor02(CurrentThemeName()); }
HeadColor ThemeColorHelper::ThemeColor03() { return ThemeColor03(CurrentThemeName()); }
HeadColor ThemeColorHelper::ThemeColor04() { return ThemeColor04(CurrentThemeName()); }
HeadColor ThemeColorHelper::ThemeColor05() { return ThemeColor05(CurrentThemeName()); }
HeadColor ThemeColorHelper::ThemeColor06() { return ThemeColor06(CurrentThemeName()); }
HeadColor ThemeColorHelper::ThemeColor07() { return ThemeColor07(CurrentThemeName()); }
ThemeColorTriple ThemeColorHelper::ThemeColor08() { return ThemeColor08(CurrentThemeName()); }
HeadColor ThemeColorHelper::ThemeColor09() { return ThemeColor09(CurrentThemeName()); }
ThemeColorQuad ThemeColorHelper::CellPaletteWithoutTint() { return CellPaletteWithoutTint(CurrentThemeName()); }
ThemeColorQuad ThemeColorHelper::CellPalette() { return CellPalette(CurrentThemeName()); }
// The same for each theme, as are the next two; ThemeColor14 ignores its argument.
HeadColor ThemeColorHelper::ThemeColor12() { return Rgb(202, 199, 207); }
HeadColor ThemeColorHelper::ThemeColor13() { return HeadColor::FromRgb(45, 45, 57, 0.9); }
HeadColor ThemeColorHelper::ThemeColor14(const std::string&) { return Rgb(41, 157, 230); }
ThemeColorPair ThemeColorHelper::ThemeColor15() { return ThemeColor15(CurrentThemeName()); }

HeadColor ThemeIdColorHelper::ThemeIdColor1() { return Fill; }

// Compares letter case exactly, whereas the numbered lookups below fold it. Only two themes, the
// Sunset and Meadow columns, have a colour of their own here.
HeadColor ThemeIdColorHelper::ThemeIdColor2(ThemeName name) {
    if (!name) return Fill;
    if (*name == AppConstants::ThemeName4) return Rgb(170, 137, 122);
    if (*name == AppConstants::ThemeName3) return Rgb(221, 207, 193);
    return Fill;
}
HeadColor ThemeIdColorHelper::ThemeIdColor3(ThemeName name) { return kId3[LowerColumn(name)]; }
HeadColor ThemeIdColorHelper::ThemeIdColor4(ThemeName name) { return kId4[LowerColumn(name)]; }
HeadColor ThemeIdColorHelper::ThemeIdColor5(ThemeName name) { return kId5[LowerColumn(name)]; }
HeadColor ThemeIdColorHelper::ThemeIdColor6(ThemeName name) { return kId6[LowerColumn(name)]; }

HeadColor ThemeIdColorHelper::ThemeIdColor2() { return ThemeIdColor2(ThemeColorHelper::CurrentThemeName()); }
HeadColor ThemeIdColorHelper::ThemeIdColor3() { return ThemeIdColor3(ThemeColorHelper::CurrentThemeName()); }
HeadColor ThemeIdColorHelper::ThemeIdColor4() { return ThemeIdColor4(ThemeColorHelper::CurrentThemeName()); }
HeadColor ThemeIdColorHelper::ThemeIdColor5() { return ThemeIdColor5(ThemeColorHelper::CurrentThemeName()); }
HeadColor ThemeIdColorHelper::ThemeIdColor6() { return ThemeIdColor6(ThemeColorHelper::CurrentThemeName()); }

// No name or an unknown one resolves to Other and so counts as light.
bool IsDarkTheme(ThemeName name) {
    const Column column = LowerColumn(name);
    return column == Midnight || column == Graphite;
}

} // namespace kelo::head
