#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// The form tables: the coloured table takes its colour from its element,
// live; the even- and uneven-row tables draw their separators in the
// theme's separator colour and every section header, titled or not, in the
// section-header font, rows at one fixed height or each at its own.
void RegisterTableViewRenderers(platform::web::WebRendererRegistry& registry);

// The row height of an even-row table that sets none.
inline constexpr double kEvenRowHeight = 44;

} // namespace kelo::head
