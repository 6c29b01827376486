#pragma once

#include "platform/web/render/ElementRenderer.h"

namespace kelo::head {

// The maintenance tab's page, drawn as the stock renderer draws it, with a
// search field above the log. Every keystroke searches the view model once,
// however often the page was shown; cancel empties the field and shows the
// chosen year again.
void RegisterMaintenancePageRenderer(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
