#pragma once

#include "platform/web/render/Html.h"

#include <string>
#include <string_view>

namespace kelo::head {

// A symbol glyph by its name, hidden from screen readers: whatever shows it
// carries a text of its own.
inline platform::web::Node SymbolNode(std::string_view name) {
    platform::web::Node node("span");
    node.Class("k-symbol").Attr("data-symbol", std::string(name)).Attr("aria-hidden", "true");
    return node;
}

} // namespace kelo::head
