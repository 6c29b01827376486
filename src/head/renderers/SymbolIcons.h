#pragma once

#include "platform/web/render/ElementRenderer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

struct HeadColor;

// The size of a symbol at the large symbol scale, in CSS pixels.
inline constexpr double kLargeSymbolSize = 28;

// A symbol as an inline SVG `size` pixels square. The tint is baked into the
// glyph's strokes or fills, so the colour around it never changes it; without
// a tint the glyph takes the text colour around it. With a label the icon is
// an image with that accessible name (aria-label); without one it
// is decoration that screen readers skip. An unknown symbol draws an empty
// square of the same size. The names are those of symbols.txt:
//   action-menu add bookmark building cancel card-default chevron-left
//   chevron-right close cloud contacts delete delete-group document
//   document-flagged document-plain ellipsis emergency engine exclamation
//   expense filter filter-all first-flag flag-set fuel garage gear insurance
//   link menu-second menu-shared mileage organize overdue page-curl
//   palette photo refresh seal second-flag service share shop stop trash
//   vehicle vehicle-primary vehicles
platform::web::Node SymbolSvg(std::string_view symbol, double size, const std::optional<HeadColor>& tint,
                              std::string_view label);

bool HasSymbol(std::string_view symbol);
std::vector<std::string_view> SymbolNames();

// The renderer of the program's icon elements: each draws its fixed symbol
// in its size and tint, labelled with the icon's localised name; any image
// source set on the element is ignored.
class SymbolIconRenderer final : public platform::web::ElementRenderer {
public:
    platform::web::Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override;
};

// The symbol name of an icon element's kind; empty for other elements.
std::string_view SymbolOfIcon(const platform::forms::Element& element);

void RegisterSymbolIconRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
