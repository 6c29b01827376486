#pragma once

#include <string_view>
#include <vector>

namespace kelo::head {

// One glyph of the icon set on a 24-unit square: its path data, drawn as
// strokes (outline glyphs) or as fills.
struct SymbolGlyph {
    std::string_view Name;
    bool Filled = false;
    std::vector<std::string_view> Paths;
};

// Every symbol the head draws, sorted by name (generated from symbols.txt).
const std::vector<SymbolGlyph>& SymbolGlyphs();

} // namespace kelo::head
