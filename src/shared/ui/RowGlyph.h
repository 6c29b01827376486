#pragma once

#include <memory>
#include <string_view>

namespace platform::forms {
class FontImageSource;
}

namespace kelo {

// The trailing chevron of list rows and form rows: a glyph of the icon font
// that points the way the device reads, sized by IntPairDefaults.
class RowGlyph {
public:
    RowGlyph() = delete;

    // The family of the icon font on every font image source of the program.
    static constexpr std::string_view IconFontFamily = "TablerIcons";
    static constexpr std::string_view ChevronLeftToRight = "chevron-right";
    static constexpr std::string_view ChevronRightToLeft = "chevron-left";

    // The left-to-right glyph when the device reads left to right; the other
    // one otherwise (also for the undecided match-parent direction).
    static std::string_view Chevron();
    // The chevron's size in points.
    static double ChevronSize();

    // Gives the source the chevron's glyph, family and size; its colour is
    // left to the caller (usually the theme's icon colour).
    static void ApplyChevron(platform::forms::FontImageSource& source);
};

} // namespace kelo
