#pragma once

// Shared by the stock renderers' sources only.

#include "platform/web/render/ElementRenderer.h"

namespace platform::forms {
class BindableObject;
class Page;
} // namespace platform::forms

namespace platform::web::stock {

void RegisterLayoutRenderers(WebRendererRegistry& registry);
void RegisterControlRenderers(WebRendererRegistry& registry);
void RegisterListRenderers(WebRendererRegistry& registry);
void RegisterPageRenderers(WebRendererRegistry& registry);

// Text colour, font and alignment of elements that have them.
void ApplyText(const forms::BindableObject& element, Node& node);

} // namespace platform::web::stock
