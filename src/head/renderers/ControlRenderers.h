#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// The head's settings over the stock renderers of the program's control
// variants (borderless entries, pickers, scroll and list variants) and the
// photo thumbnail.
void RegisterControlRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
