#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// Draws a ModernListView as rows of 70 pixels, one per item in the items
// source (read at each render, so a new source shows at once): the vehicle
// symbol, the item's Name over the list's lower-cased caption, and a
// chevron. A tapped row makes its item the list's SelectedItem; rows never
// stay highlighted.
void RegisterModernListRenderer(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
