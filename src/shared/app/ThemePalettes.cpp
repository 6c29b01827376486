#include "shared/app/ThemePalettes.h"

#include "platform/core/Errors.h"
#include "platform/forms/Colors.h"
#include "shared/app/AppConstants.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace kelo {

using platform::core::ArgumentOutOfRangeException;
using platform::core::Color;
using platform::forms::Colors;

namespace {

// Parameters 2 to 91 of one theme.
using PaletteTexts = std::array<std::string_view, ThemePalettes::ParameterCount - 1>;

// Stands for a text that the theme takes from a named colour (NamedColorValues).
constexpr std::string_view Computed{};

// Theme 1, DefaultThemeName: light, blue accents.
constexpr PaletteTexts Theme1 = {{
    /*  2 */ "#F4F7FB", "#D3DCE8", "#4670AF", "#1B64D6", "#1B2733",
    /*  7 */ "#FAFCFF", "#FFFFFF", "#6C7A89", "#4A6A8A", "#1B4F9C",
    /* 12 */ "#22303D", "#2A3B4D", "#34495E", "#E8EEF6", "#D7DFEA",
    /* 17 */ "#1F2D3A", "#FFFFFF", "#17212B", "#1B64D6", "#EEF3F9",
    /* 22 */ "#FFFFFF", "#EDF2F9", "#FFFFFF", "#FFFFFF", "#FFFFFF",
    /* 27 */ "#1F2933", "#F7F9FC", "#1F2933", "#1B2733", "#2F6FD0",
    /* 32 */ "#FFFFFF", "#EEF2F7", "#5F6B77", "#25313D", "#1F2933",
    /* 37 */ "#2A3541", "#E9EFF7", "#F9FBFD", "#2A3A4C", "#1A1A1A",
    /* 42 */ "#9AA8B8", "#3C3C43", "#6D7B8A", "#8A8A8E", "#CBD5E1",
    /* 47 */ "#1B64D6", "#34C759", "#FF9500", "#FF3B30", "#34C759",
    /* 52 */ "#007AFF", "#5856D6", "#AF52DE", "#FF2D55", "#5AC8FA",
    /* 57 */ "#B0BAC6", "#FFFFFF", "#1B64D6", "#E3ECF8", "#3B4654",
    /* 62 */ "#1B64D6", "#FFFFFF", "#D5DDE8", "#8C8C91", "#65717D",
    /* 67 */ "#1B64D6", "#E5E5EA", "#C7C7CC", "#1B64D6", "#7A8694",
    /* 72 */ "#F2F2F7", "#FFFFFF", "#1A5FC7", "#3D4A58", "#2A3440",
    /* 77 */ "#D1D1D6", "#1F70E8", "#48525C", "#636366", "#9AA3AD",
    /* 82 */ "#1E6CE1", "#6B7785", "#D4DCE5", "#4C5966", "#1F70E8",
    /* 87 */ "#1C2630", "#1B64D6", "#FFFFFF", Computed,  "#1F2933",
}};

// Theme 2, ThemeName2: dark navy.
constexpr PaletteTexts Theme2 = {{
    /*  2 */ "#121A24", "#7F95A3", "#5A8FE0", "#1B64D6", "#E6EDF5",
    /*  7 */ "#1C2A3A", "#F2F6FA", "#8FA6BF", "#A7C4E6", "#FFFFFF",
    /* 12 */ "#5D6670", "#C9D3DE", "#8A94A0", "#DADFE5", "#C3C8CF",
    /* 17 */ "#6E7781", "#F0F1F3", "#E8EDF2", "#8A929B", "#E4E7EB",
    /* 22 */ "#ECEAF2", "#18222E", "#F7F7F8", "#F5F6F7", "#223040",
    /* 27 */ "#E9EEF4", "#EDEFF2", "#1F2933", "#7D8894", "#2F6FD0",
    /* 32 */ "#FFFFFF", "#0F1620", "#A9B6C4", "#3C4148", "#1F2933",
    /* 37 */ "#DCE3EA", "#E1E4E8", "#16202B", "#4D555E", "#333333",
    /* 42 */ "#A3A8AF", "#3C3C43", "#80868E", "#8A8A8E", "#B4BAC2",
    /* 47 */ "#5E81AC", "#30D158", "#FF9500", "#FF3B30", "#34C759",
    /* 52 */ "#0A84FF", "#5856D6", "#AF52DE", "#FF2D55", "#5AC8FA",
    /* 57 */ "#A7ADB5", "#26313E", "#6FA8FF", "#C9C3DA", "#7C8794",
    /* 62 */ "#64A0F4", "#1B2633", "#C2C7CE", "#8C8C91", "#798490",
    /* 67 */ "#1B64D6", "#E5E5EA", "#C7C7CC", "#1B64D6", "#7A8694",
    /* 72 */ "#F2F2F7", "#EFEAF7", "#7FB2FF", "#3D4A58", "#D0D8E2",
    /* 77 */ "#D1D1D6", "#2F6FD0",  "#A9B4C0", "#636366", "#9AA3AD",
    /* 82 */ "#4A8DF0", "#AEB9C5", "#BFC5CC", "#B7C0CA", "#34A490",
    /* 87 */ "#EEF2F6", "#1B64D6", "#F3F1F7", Computed,  "#34C759",
}};

// Theme 3, ThemeName3: light, green accents.
constexpr PaletteTexts Theme3 = {{
    /*  2 */ "#F2F8F3", "#7F95A3", "#4F5B66", "#3A9D5D", "#2E3338",
    /*  7 */ "#31844E", "#FFFDF8", "#4F8F65", "#777D86", "#FFFFFF",
    /* 12 */ "#5D6670", "#4B4F54", "#4E5A52", "#DADFE5", "#C3C8CF",
    /* 17 */ "#6E7781", "#F0F1F3", "#2B2F33", "#8A929B", "#E4E7EB",
    /* 22 */ "#F7FCF8", "#EAF4EC", "#F7F7F8", "#F5F6F7", "#FBFEFB",
    /* 27 */ "#1F2933", "#F1F8F2", "#1F2933", "#68717B", "#237A48",
    /* 32 */ "#FFFEFA", "#EDF5EE", "#5F6B77", "#3C4148", "#1F2933",
    /* 37 */ "#2A3541", "#E1E4E8", "#F6FBF6", "#4D555E", "#333333",
    /* 42 */ "#A3A8AF", "#3C3C43", "#80868E", "#8A8A8E", "#B4BAC2",
    /* 47 */ "#5E81AC", "#34C759", "#FF9500", "#FF3B30", "#34C759",
    /* 52 */ "#0A84FF", "#5856D6", "#AF52DE", "#FF2D55", "#5AC8FA",
    /* 57 */ "#A7ADB5", "#F7FBF8", "#3A9D5D", "#DCEFE1", "#7C8794",
    /* 62 */ "#3A9D5D", "#FBFDFB", "#C2C7CE", "#8C8C91", "#457B57",
    /* 67 */ "#3A9D5D", "#E5E5EA", "#C7C7CC", "#2E9C8A", "#4F9A68",
    /* 72 */ "#F2F2F7", "#F4F5F6", "#236B3E", "#58606A", "#2F4A37",
    /* 77 */ "#D1D1D6", "#5B7083", "#48525C", "#636366", "#9AA3AD",
    /* 82 */ "#1E6CE1", "#6B7785", "#D4DCE5", "#4C5966", "#197E6C",
    /* 87 */ "#1C2630", "#2E9C6B", "#F6FBF7", "#5C6B7A", "#34C759",
}};

// Theme 4, ThemeName4: light, orange accents.
constexpr PaletteTexts Theme4 = {{
    /*  2 */ "#FFF5EC", "#A9AEB6", "#4F5B66", "#F08A24", "#2E3338",
    /*  7 */ "#AA621A", "#FFFDF8", "#C7772E", "#4A6A8A", "#FFFFFF",
    /* 12 */ "#5D6670", "#4B4F54", "#4E5A52", "#DADFE5", "#C3C8CF",
    /* 17 */ "#6E7781", "#F0F1F3", "#2B2F33", "#8A929B", "#E4E7EB",
    /* 22 */ "#FFF9F3", "#FDEEDF", "#F7F7F8", "#F5F6F7", "#FFFCF8",
    /* 27 */ "#1F2933", "#FFF4E8", "#1F2933", "#68717B", "#A85A0F",
    /* 32 */ "#FFFEFA", "#FBF0E6", "#5F6B77", "#3C4148", "#1F2933",
    /* 37 */ "#2A3541", "#E1E4E8", "#FFF9F3", "#4D555E", "#333333",
    /* 42 */ "#A3A8AF", "#3C3C43", "#80868E", "#8A8A8E", "#B4BAC2",
    /* 47 */ "#5E81AC", "#2EB872", "#FF9500", "#FF3B30", "#34C759",
    /* 52 */ "#0A84FF", "#5856D6", "#AF52DE", "#FF2D55", "#5AC8FA",
    /* 57 */ "#A7ADB5", "#FDFAF8", "#F08A24", "#FCE3CB", "#7C8794",
    /* 62 */ "#F08A24", "#FFFBF6", "#C2C7CE", "#8C8C91", "#A16026",
    /* 67 */ "#F08A24", "#E5E5EA", "#C7C7CC", "#2E9C8A", "#7A8694",
    /* 72 */ "#F2F2F7", "#F4F5F6", "#1A5FC7", "#58606A", "#3E4650",
    /* 77 */ "#D1D1D6", "#8A5A44", "#48525C", "#636366", "#9AA3AD",
    /* 82 */ "#B05D15", "#6B7785", "#BFC5CC", "#4C5966", "#A35E18",
    /* 87 */ "#1C2630", "#2E9C6B", "#FFF8F1", "#5C6B7A", "#34C759",
}};

// Theme 5, ThemeName5: light, violet accents.
constexpr PaletteTexts Theme5 = {{
    /*  2 */ "#F6F2FC", "#A9AEB6", "#6B4FA8", "#8E6CC8", "#2E3338",
    /*  7 */ "#8464BA", "#FBF8FF", "#7C62B0", "#4A6A8A", "#FFFFFF",
    /* 12 */ "#5D6670", "#55506A", "#8A94A0", "#DADFE5", "#C3C8CF",
    /* 17 */ "#6E7781", "#F0F1F3", "#2B2F33", "#8A929B", "#E4E7EB",
    /* 22 */ "#ECEAF2", "#EFE8F8", "#F7F7F8", "#F5F6F7", "#FCFAFF",
    /* 27 */ "#1F2933", "#EDEFF2", "#1F2933", "#6E5A96", "#7D5BBE",
    /* 32 */ "#FAF7FF", "#F1ECF8", "#6F6289", "#3C4148", "#1F2933",
    /* 37 */ "#2A3541", "#E1E4E8", "#FAF7FE", "#4D555E", "#333333",
    /* 42 */ "#A3A8AF", "#3C3C43", "#80868E", "#8A8A8E", "#B4BAC2",
    /* 47 */ "#5E81AC", "#34C759", "#FF9500", "#FF3B30", "#34C759",
    /* 52 */ "#0A84FF", "#5856D6", "#AF52DE", "#FF2D55", "#5AC8FA",
    /* 57 */ "#A7ADB5", "#FDFAF8", "#8E6CC8", "#C9C3DA", "#7C8794",
    /* 62 */ "#6C7BD0", "#FBF9FE", "#C2C7CE", "#8C8C91", "#7663A3",
    /* 67 */ "#8E6CC8", "#E5E5EA", "#C7C7CC", "#1B64D6", "#7A8694",
    /* 72 */ "#F2F2F7", "#EFEAF7", "#1A5FC7", "#6A6470", "#4A3D63",
    /* 77 */ "#D1D1D6", "#5B7083", "#6D6780", "#636366", "#9AA3AD",
    /* 82 */ "#1E6CE1", "#8A7D92", "#BFC5CC", "#4C5966", "#7E60B2",
    /* 87 */ "#1C2630", "#8E6CC8", "#F3F1F7", "#5C6B7A", "#34C759",
}};

// Theme 6, ThemeName6: light, red accents.
constexpr PaletteTexts Theme6 = {{
    /*  2 */ "#FCF2F2", "#A9AEB6", "#A33A42", "#C8323C", "#2E3338",
    /*  7 */ "#C8323C", "#FFFDF8", "#6C7A89", "#777D86", "#FFFFFF",
    /* 12 */ "#5D6670", "#5A3C40", "#5C5F66", "#DADFE5", "#E3C3C5",
    /* 17 */ "#6E7781", "#F0F1F3", "#2B2F33", "#8A929B", "#E4E7EB",
    /* 22 */ "#FFF7F7", "#F8E8E9", "#FFF8F8", "#F5F6F7", "#FFFAFA",
    /* 27 */ "#1F2933", "#FCEFF0", "#1F2933", "#656E78", "#B3262F",
    /* 32 */ "#FFFEFA", "#F8EDED", "#5F6B77", "#3C4148", "#1F2933",
    /* 37 */ "#2A3541", "#E1E4E8", "#FEF7F7", "#4D555E", "#333333",
    /* 42 */ "#A3A8AF", "#3C3C43", "#80868E", "#8A8A8E", "#B4BAC2",
    /* 47 */ "#5E81AC", "#2EB872", "#FF9500", "#FF3B30", "#34C759",
    /* 52 */ "#0A84FF", "#5856D6", "#AF52DE", "#FF2D55", "#5AC8FA",
    /* 57 */ "#A7ADB5", "#FFF7F7", "#C8323C", "#F6D6D8", "#3B4654",
    /* 62 */ "#C8323C", "#FFFAFA", "#C2C7CE", "#8C8C91", "#646F7B",
    /* 67 */ "#C8323C", "#E5E5EA", "#C7C7CC", "#2E9C8A", "#B8474F",
    /* 72 */ "#F2F2F7", "#F4F5F6", "#1A5FC7", "#6A6470", "#2A3440",
    /* 77 */ "#D1D1D6", "#8A5A44", "#48525C", "#636366", "#9AA3AD",
    /* 82 */ "#1E6CE1", "#8A7D92", "#BFC5CC", "#4C5966", "#C8323C",
    /* 87 */ "#1C2630", "#2E9C6B", "#FFF6F6", "#5C6B7A", "#34C759",
}};

// Theme 7, ThemeName7: light, teal accents.
constexpr PaletteTexts Theme7 = {{
    /*  2 */ "#EEF8F8", "#A9AEB6", "#4F5B66", "#14A3A8", "#2E3338",
    /*  7 */ "#108286", "#F2F6FA", "#8FA6BF", "#4A6A8A", "#FFFFFF",
    /* 12 */ "#5D6670", "#55506A", "#5C5F66", "#DADFE5", "#C3C8CF",
    /* 17 */ "#6E7781", "#F0F1F3", "#2B2F33", "#8A929B", "#E4E7EB",
    /* 22 */ "#F5FCFC", "#E4F4F4", "#F7F7F8", "#F5F6F7", "#F9FEFE",
    /* 27 */ "#1F2933", "#EDEFF2", "#1F2933", "#667079", "#0B7377",
    /* 32 */ "#F4FFFF", "#E8F4F4", "#5F6B77", "#3C4148", "#1F2933",
    /* 37 */ "#2A3541", "#E1E4E8", "#F3FBFB", "#4D555E", "#333333",
    /* 42 */ "#A3A8AF", "#3C3C43", "#80868E", "#8A8A8E", "#B4BAC2",
    /* 47 */ "#5E81AC", "#34C759", "#FF9500", "#FF3B30", "#34C759",
    /* 52 */ "#0A84FF", "#5856D6", "#AF52DE", "#FF2D55", "#5AC8FA",
    /* 57 */ "#A7ADB5", "#F7FBF8", "#14A3A8", "#D3EEEF", "#7C8794",
    /* 62 */ "#6C7BD0", "#F7FCFC", "#C2C7CE", "#8C8C91", "#6F6F6F",
    /* 67 */ "#1B64D6", "#E5E5EA", "#C7C7CC", "#2E9C8A", "#7A8694",
    /* 72 */ "#F2F2F7", "#F4F5F6", "#0F8F94", "#58606A", "#3E4650",
    /* 77 */ "#D1D1D6", "#5B7083", "#48525C", "#636366", "#7FA9AA",
    /* 82 */ "#1E6CE1", "#6B7785", "#BFC5CC", "#4C5966", "#197E6C",
    /* 87 */ "#1C2630", "#2E9C6B", "#F2FAFA", "#5C6B7A", "#34C759",
}};

// Theme 8, ThemeName8: dark grey.
constexpr PaletteTexts Theme8 = {{
    /*  2 */ "#1C1F23", "#A9AEB6", "#5A8FE0", "#1B64D6", "#E4E6E9",
    /*  7 */ "#4A4F57", "#F2F6FA", "#9AA0A8", "#4A6A8A", "#FFFFFF",
    /* 12 */ "#5D6670", "#C9D3DE", "#8A94A0", "#DADFE5", "#C3C8CF",
    /* 17 */ "#6E7781", "#F0F1F3", "#E8EDF2", "#8A929B", "#E4E7EB",
    /* 22 */ "#ECEAF2", "#24282D", "#F7F7F8", "#F5F6F7", "#E2E5E9",
    /* 27 */ "#E9EEF4", "#EDEFF2", "#1F2933", "#7E8995", "#2F6FD0",
    /* 32 */ "#FFFFFF", "#17191C", "#5F6B77", "#3C4148", "#D9DDE2",
    /* 37 */ "#DCE3EA", "#E1E4E8", "#202327", "#4D555E", "#333333",
    /* 42 */ "#A3A8AF", "#3C3C43", "#80868E", "#8A8A8E", "#B4BAC2",
    /* 47 */ "#5E81AC", "#34C759", "#FF9500", "#FF3B30", "#34C759",
    /* 52 */ "#0A84FF", "#5856D6", "#AF52DE", "#FF2D55", "#5AC8FA",
    /* 57 */ "#A7ADB5", "#26313E", "#9BA3AD", "#C7CBD1", "#7C8794",
    /* 62 */ "#64A0F4", "#2A2E34", "#C2C7CE", "#8C8C91", "#7F8995",
    /* 67 */ "#1B64D6", "#E5E5EA", "#C7C7CC", "#1B64D6", "#7A8694",
    /* 72 */ "#F2F2F7", "#F4F5F6", "#0F8F94", "#6A6470", "#2A3440",
    /* 77 */ "#D1D1D6", "#5B7083", "#6D6780", "#636366", "#9AA3AD",
    /* 82 */ "#7E99B9", "#6B7785", "#BFC5CC", "#B7C0CA", "#34A490",
    /* 87 */ "#E9EBEE", "#8FA0B3", "#F3F1F7", Computed,  "#30D158",
}};
// Parameter 91 is the colour of a switch that is on: in themes 2 to 8 a
// green that stands out from the off state on light and dark rows alike.
constexpr std::array<const PaletteTexts*, ThemePalettes::ThemeCount> Palettes = {
    &Theme1, &Theme2, &Theme3, &Theme4, &Theme5, &Theme6, &Theme7, &Theme8,
};

// The parameters that a theme takes from a platform named colour, as the
// colour's hex text.
struct NamedColorValue {
    int theme;
    int number;
    Color colour;
};

constexpr NamedColorValue NamedColorValues[] = {
    {1, 90, Colors::Gray}, {2, 90, Colors::Gray}, {8, 90, Colors::Gray},
};

constexpr std::array<std::string_view, ThemePalettes::ThemeCount> DisplayNames = {
    AppConstants::DefaultThemeName, AppConstants::ThemeName2, AppConstants::ThemeName3, AppConstants::ThemeName4,
    AppConstants::ThemeName5,       AppConstants::ThemeName6, AppConstants::ThemeName7, AppConstants::ThemeName8,
};

void CheckTheme(int theme) {
    if (theme < 1 || theme > ThemePalettes::ThemeCount)
        throw ArgumentOutOfRangeException("theme", "A theme number lies between 1 and 8");
}

} // namespace

std::string_view ThemePalettes::DisplayName(int theme) {
    CheckTheme(theme);
    return DisplayNames[theme - 1];
}

std::optional<int> ThemePalettes::ThemeNumber(std::string_view displayName) {
    for (int theme = 1; theme <= ThemeCount; ++theme)
        if (DisplayNames[theme - 1] == displayName) return theme;
    return std::nullopt;
}

std::string ThemePalettes::IdentifierOf(std::string_view name) {
    // The root locale, so that the device language cannot change the mapping
    // (a Turkish "I" would otherwise become a dotless i).
    std::string lower;
    icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lower);
    return lower;
}

std::string ThemePalettes::Parameter(int theme, int number) {
    CheckTheme(theme);
    if (number < 1 || number > ParameterCount)
        throw ArgumentOutOfRangeException("number", "A theme parameter lies between 1 and 91");
    if (number == 1) return IdentifierOf(DisplayNames[theme - 1]);
    for (const auto& value : NamedColorValues)
        if (value.theme == theme && value.number == number) return value.colour.ToHex();
    return std::string((*Palettes[theme - 1])[number - 2]);
}

ThemePalettes::Parameters ThemePalettes::ForTheme(int theme) {
    CheckTheme(theme);
    Parameters parameters;
    for (int number = 1; number <= ParameterCount; ++number) parameters[number - 1] = Parameter(theme, number);
    return parameters;
}

} // namespace kelo
