#pragma once

#include "shared/app/ThemePalettes.h"

namespace kelo {

// Turns one theme's values into the entries of the application's resources
// that every page takes its looks from (the keys of ThemeKeys): styles built
// from the theme's colours, and the colour texts themselves.
class ThemeStyleBuilder {
public:
    ThemeStyleBuilder() = delete;

    // The number of entries that every call writes.
    static constexpr int EntryCount = 102;

    // Builds every style first and then writes all entries, in ThemeKeys'
    // order, into the current application's resources, replacing the values
    // a previous theme left under the same keys (elements attached to them
    // follow at once). Parameter 1 is the theme's identifier, 2 to 91 its
    // colour texts. A text that is no colour gives the toolkit's default
    // colour. InvalidOperationException, with nothing written, when there is
    // no application.
    static void BuildStyles(const ThemePalettes::Parameters& parameters);
};

} // namespace kelo
