#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// The description page as one full-page text area: the view model's text or,
// while it is empty, the placeholder as a hint (never as text, so the owner
// can clear a description), and a Save item in the bar.
void RegisterDescriptionPageRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
