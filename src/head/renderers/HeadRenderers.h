#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// Registers every renderer of the head over the stock ones, which must be
// registered already.
void RegisterHeadRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
