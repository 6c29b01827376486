#pragma once

#include "platform/web/render/ElementRenderer.h"

#include <string>

namespace kelo::head {

// The description page as one full-page text area: the view model's text or,
// while it is empty, the placeholder as a hint (never as text, so the owner
// can clear a description), and a Save item in the bar.
void RegisterDescriptionPageRenderers(platform::web::WebRendererRegistry& registry);

// Turns a drawn page into a full-page text area holding the text: the page's
// own body stays empty, the placeholder is only the browser's hint. The area
// is returned for attributes of the caller's own.
platform::web::Node& AddFullPageTextArea(platform::web::Node& page, const std::string& placeholder,
                                         const std::string& label, const std::string& text);

} // namespace kelo::head
