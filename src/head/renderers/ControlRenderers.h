#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// The head's own renderers of the program's controls, icons, tables and
// description pages, over the stock ones.
void RegisterHeadControlRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
