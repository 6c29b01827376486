#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// The expense list page keeps its own list; its renderer draws the page as
// the stock renderer does and puts a search field above it. Every keystroke
// searches the view model (the list narrows as the owner types); cancel
// empties the field and shows the chosen year again.
void RegisterExpensePageRenderer(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
