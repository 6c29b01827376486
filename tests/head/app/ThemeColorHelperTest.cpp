/*
 * Compares the theme colour helpers with tables of expected colours. Each colour is first turned
 * into a short text by Notation, so that RGB values, system colours and absent colours can stand
 * in one table and a failure reads plainly. The first test runs every table over the theme names
 * and an unknown name; the others cover letter case, missing names and the colours that are fixed
 * or depend on two themes only.
 */
#include "head/app/ThemeColorHelper.h"

#include "shared/app/AppConstants.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace {

using kelo::AppConstants;
using kelo::head::HeadColor;
using kelo::head::OptionalColor;
using kelo::head::PlatformColour;
using kelo::head::ThemeColorHelper;
using kelo::head::ThemeIdColorHelper;
using kelo::head::ThemeName;

// The tables' columns: the eight themes in the order dark, blue, light, plum,
// sand, pink, sage, dark indigo, then a name that is none of them.
const std::array<ThemeName, 9> kColumns = {
    AppConstants::ThemeName2, AppConstants::ThemeName7, AppConstants::DefaultThemeName,
    AppConstants::ThemeName5, AppConstants::ThemeName4, AppConstants::ThemeName6,
    AppConstants::ThemeName3, AppConstants::ThemeName8, "Unknown"};

// A colour in the tables' notation: "(r,g,b)", "(r,g,b,a)", a system colour by its role, or "-" for none.
std::string Notation(const OptionalColor& colour) {
    // The absent colour must be handled first, since everything below dereferences it.
    if (!colour) return "-";
    // A system colour is told by its role alone and its RGB value is not compared. Whatever has no
    // case here falls through to the RGB notation.
    switch (colour->Platform) {
    case PlatformColour::Text: return "text";
    case PlatformColour::Label: return "label";
    case PlatformColour::Placeholder: return "placeholder";
    case PlatformColour::Tint: return "tint";
    case PlatformColour::Fill: return "fill";
    default: break;
    }
    // Channels run from 0 to 1. Rounding matters: 45 / 255 * 255 may come out just under 45 in
    // floating point, and a plain cast would then give 44.
    const auto byte = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
    std::string out = "(" + byte(colour->Rgb.R()) + "," + byte(colour->Rgb.G()) + "," + byte(colour->Rgb.B());
    // Alpha appears only when the colour is not opaque, and is cut to one decimal: 0.9 becomes
    // "0.900000" and then "0.9". Two alphas that differ only in the second decimal therefore look
    // the same here.
    if (colour->Rgb.A() < 1) out += "," + std::to_string(colour->Rgb.A()).substr(0, 3);
    return out + ")";
}

// One colour function and what it gives for each name in kColumns. Functions that return several
// colours get a row for each part.
struct TableRow {
    const char* Name;
    // Returns an optional colour, so that functions with and without a guaranteed colour fit the
    // same row.
    std::function<OptionalColor(ThemeName)> Read;
    // In the order of kColumns. A row with too few entries still compiles and ends in null
    // pointers, which must not be compared with a string, so a new column needs a new entry in
    // every row.
    std::array<const char*, 9> Expected;
};

TEST(ThemeColorHelperTest, EveryTableMatchesItsThemes) {
    using H = ThemeColorHelper;
    using I = ThemeIdColorHelper;
    // Read a row from left to right along kColumns: ThemeColor01 gives (189,189,93) for
    // ThemeName2, the first column, and "label" for "Unknown", the last. The CellPalette and
    // ThemeColor15 rows end in "-", because an unknown name gets no colour there at all, while the
    // other tables with colours fall back to one.
    const TableRow rows[] = {
        {"ThemeColor01", [](ThemeName n) -> OptionalColor { return H::ThemeColor01(n); }, {"(189,189,93)", "(49,44,50)", "(189,189,93)", "(189,189,93)", "(189,189,93)", "(49,44,50)", "(49,44,50)", "text", "label"}},
        {"ThemeColor02", [](ThemeName n) -> OptionalColor { return H::ThemeColor02(n); }, {"(156,156,156)", "text", "text", "text", "text", "text", "text", "(156,156,156)", "text"}},
        {"ThemeColor03", [](ThemeName n) -> OptionalColor { return H::ThemeColor03(n); }, {"(156,156,156)", "text", "text", "text", "text", "text", "text", "text", "text"}},
        {"ThemeColor04", [](ThemeName n) -> OptionalColor { return H::ThemeColor04(n); }, {"(104,98,190)", "(104,98,190)", "(116,190,153)", "(104,98,190)", "(104,98,190)", "(104,98,190)", "(104,98,190)", "(104,98,190)", "text"}},
        {"ThemeColor05", [](ThemeName n) -> OptionalColor { return H::ThemeColor05(n); }, {"(94,99,186)", "text", "text", "text", "text", "text", "text", "text", "text"}},
        {"ThemeColor06", [](ThemeName n) -> OptionalColor { return H::ThemeColor06(n); }, {"placeholder", "(87,85,86)", "placeholder", "text", "(146,132,122)", "(87,85,86)", "(49,44,50)", "placeholder", "label"}},
        {"ThemeColor07", [](ThemeName n) -> OptionalColor { return H::ThemeColor07(n); }, {"text", "text", "(156,156,156)", "text", "text", "text", "text", "text", "(156,156,156)"}},
        {"ThemeColor09", [](ThemeName n) -> OptionalColor { return H::ThemeColor09(n); }, {"(156,156,156)", "text", "text", "text", "text", "text", "text", "(156,156,156)", "text"}},
        {"ThemeColor08.First", [](ThemeName n) { return H::ThemeColor08(n).First; }, {"(140,140,140)", "(65,105,225)", "(140,140,140)", "(194,173,169)", "(140,140,140)", "(128,112,140)", "(63,63,63)", "(140,140,140)", "(63,63,63)"}},
        {"ThemeColor08.Second", [](ThemeName n) { return H::ThemeColor08(n).Second; }, {"tint", "text", "(141,114,253)", "text", "(88,21,9)", "text", "(88,21,9)", "text", "tint"}},
        {"ThemeColor08.Third", [](ThemeName n) { return H::ThemeColor08(n).Third; }, {"(45,45,57)", "(196,190,187)", "(239,239,244)", "(196,190,187)", "(237,209,178)", "(196,190,187)", "(169,197,183)", "(45,45,57)", "(239,239,244)"}},
        {"CellPalette.Title", [](ThemeName n) { return H::CellPalette(n).TitleColor; }, {"(140,140,140)", "text", "text", "text", "text", "text", "text", "(140,140,140)", "-"}},
        {"CellPalette.Subtitle", [](ThemeName n) { return H::CellPalette(n).SubtitleColor; }, {"label", "text", "label", "text", "label", "text", "text", "label", "-"}},
        {"CellPalette.Card", [](ThemeName n) { return H::CellPalette(n).CardColor; }, {"(57,57,71)", "(116,139,196)", "(211,205,205)", "(176,134,181)", "(212,183,151)", "(196,130,158)", "(121,135,109)", "(57,57,71)", "-"}},
        {"CellPalette.SymbolTint", [](ThemeName n) { return H::CellPalette(n).SymbolTintColor; }, {"(98,98,117)", "(49,44,50)", "(98,98,117)", "(49,44,50)", "(49,44,50)", "(49,44,50)", "(49,44,50)", "(98,98,117)", "-"}},
        {"CellPaletteWithoutTint.SymbolTint", [](ThemeName n) { return H::CellPaletteWithoutTint(n).SymbolTintColor; }, {"-", "-", "-", "-", "-", "-", "-", "-", "-"}},
        {"ThemeColor15.First", [](ThemeName n) { return H::ThemeColor15(n).First; }, {"(178,177,180)", "(211,205,205)", "text", "(211,205,205)", "(211,205,205)", "(211,205,205)", "(211,205,205)", "(178,177,180)", "-"}},
        {"ThemeColor15.Second", [](ThemeName n) { return H::ThemeColor15(n).Second; }, {"(65,67,79)", "(65,67,79)", "(248,247,247)", "(65,67,79)", "(65,67,79)", "(65,67,79)", "(65,67,79)", "(65,67,79)", "-"}},
        {"ThemeIdColor3", [](ThemeName n) -> OptionalColor { return I::ThemeIdColor3(n); }, {"(45,45,57)", "(112,147,219)", "(239,239,244)", "(139,102,139)", "(237,211,196)", "(227,138,174)", "(142,164,122)", "(77,71,112)", "(239,239,244)"}},
        {"ThemeIdColor4", [](ThemeName n) -> OptionalColor { return I::ThemeIdColor4(n); }, {"(140,140,140)", "text", "text", "text", "text", "text", "text", "text", "text"}},
        {"ThemeIdColor5", [](ThemeName n) -> OptionalColor { return I::ThemeIdColor5(n); }, {"(45,45,57)", "(112,147,219)", "(210,211,218)", "(139,102,139)", "(237,211,196)", "(227,138,174)", "(142,164,122)", "(77,71,112)", "(140,140,140)"}},
        {"ThemeIdColor6", [](ThemeName n) -> OptionalColor { return I::ThemeIdColor6(n); }, {"(45,45,57)", "(112,147,219)", "(239,239,244)", "(139,102,139)", "(237,211,196)", "(227,138,174)", "(142,164,122)", "(77,71,112)", "(140,140,140)"}},
    };
    // The name is dereferenced for the message, so each column must hold one. A missing name is
    // tested separately below.
    for (const auto& row : rows)
        for (std::size_t column = 0; column < kColumns.size(); ++column)
            EXPECT_EQ(Notation(row.Read(kColumns[column])), row.Expected[column]) << row.Name << " for " << *kColumns[column];
}

// Each check uses a table in which the theme's own colour differs from the one for an unknown
// name, or is paired with one that does, so the result tells whether the name was recognised.
TEST(ThemeColorHelperTest, CaseMattersOnlyWhereTheTableSaysSo) {
    // Upper-cases the first column's theme name. The cast to unsigned char is needed because
    // toupper is undefined for negative values.
    const std::string upper = [] {
        std::string name(AppConstants::ThemeName2);
        for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    }();
    // Exact matching: another letter case is an unknown name.
    EXPECT_EQ(Notation(ThemeColorHelper::ThemeColor01(upper)), "label");
    // Recognised, the name would give the card colour (57,57,71); unrecognised, the palette stays
    // empty.
    EXPECT_FALSE(ThemeColorHelper::CellPalette(upper).CardColor);
    // Lower-cased matching finds the theme.
    EXPECT_EQ(Notation(ThemeIdColorHelper::ThemeIdColor3(upper)), "(45,45,57)");
    // This grey is also what an unknown name gets from ThemeColor07, so alone it proves little.
    // The next line does: "text" is the theme's own colour and not the fallback.
    EXPECT_EQ(Notation(ThemeColorHelper::ThemeColor07(std::string("HARBOUR"))), "(156,156,156)");
    EXPECT_EQ(Notation(ThemeColorHelper::ThemeColor07(upper)), "text");
    // A name of the right length and first letter that is not a theme.
    EXPECT_EQ(Notation(ThemeColorHelper::ThemeColor04(std::string("Midnighx"))), "text");
    // No name at all.
    EXPECT_EQ(Notation(ThemeColorHelper::ThemeColor06(std::nullopt)), "label");
    // In this table only the unknown name gives (140,140,140), so a missing name is treated like
    // an unknown one.
    EXPECT_EQ(Notation(ThemeIdColorHelper::ThemeIdColor5(std::nullopt)), "(140,140,140)");
}

// Some of these take no name, one ignores the name it is given, and ThemeIdColor2 tells two themes
// from the rest.
TEST(ThemeColorHelperTest, FixedColoursAndTheTwoNamedShades) {
    EXPECT_EQ(Notation(ThemeColorHelper::ThemeColor12()), "(202,199,207)");
    // The only expected value with an alpha: it is written as a fourth part because it is below 1.
    EXPECT_EQ(Notation(ThemeColorHelper::ThemeColor13()), "(45,45,57,0.9)");
    EXPECT_EQ(Notation(ThemeColorHelper::ThemeColor14("ignored")), "(41,157,230)");
    EXPECT_EQ(Notation(ThemeIdColorHelper::ThemeIdColor1()), "fill");
    EXPECT_EQ(Notation(ThemeIdColorHelper::ThemeIdColor2(AppConstants::ThemeName4)), "(170,137,122)");
    EXPECT_EQ(Notation(ThemeIdColorHelper::ThemeIdColor2(AppConstants::ThemeName3)), "(221,207,193)");
    // A name that is neither of the two and no name at all end in the same system colour.
    EXPECT_EQ(Notation(ThemeIdColorHelper::ThemeIdColor2(std::string("sunset"))), "fill");
    EXPECT_EQ(Notation(ThemeIdColorHelper::ThemeIdColor2(std::nullopt)), "fill");
}

} // namespace
