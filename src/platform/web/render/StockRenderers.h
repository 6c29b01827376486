#pragma once

// Shared by the stock renderers' sources only.

#include "platform/forms/BindableObject.h"
#include "platform/forms/TextElements.h"
#include "platform/web/render/ElementRenderer.h"

#include <optional>
#include <type_traits>

namespace platform::forms {
class Page;
} // namespace platform::forms

namespace platform::web::stock {

void RegisterLayoutRenderers(WebRendererRegistry& registry);
void RegisterControlRenderers(WebRendererRegistry& registry);
void RegisterListRenderers(WebRendererRegistry& registry);
void RegisterPageRenderers(WebRendererRegistry& registry);
void RegisterChartRenderers(WebRendererRegistry& registry);

// The property's value when it was given one (locally, by a binding or a
// style); nothing while it has its default, which every renderer draws as
// the browser's default. Most properties of most elements are never set, and
// this spares reading each default through the property lookup.
template <class T>
std::optional<T> IfSet(const forms::BindableObject& element, const forms::BindableProperty& property) {
    if (!element.IsSet(property)) return std::nullopt;
    return element.GetValue<T>(property);
}

// Names the fields (inputs, selects, text areas, the buttons of date and
// time pickers) that no label names yet by the first label: at or below
// `node`, or with `ownChildrenOnly` the fields and the label among the
// node's own children. A field's message label describes the field.
void NameFieldsByCaption(Node& node, bool ownChildrenOnly);

void ApplyTextColor(const forms::BindableObject& element, Node& node);
void ApplyFont(const forms::BindableObject& element, Node& node);
void ApplyTextAlignment(const forms::BindableObject& element, Node& node);

// Text colour, font and alignment of elements that have them; known from the
// control's class where it can be, since a cast across the mixins is slow.
template <class Control>
void ApplyText(const Control& control, Node& node) {
    if constexpr (std::is_base_of_v<forms::TextElement, Control>) ApplyTextColor(control, node);
    if constexpr (std::is_base_of_v<forms::FontElement, Control>) ApplyFont(control, node);
    if constexpr (std::is_base_of_v<forms::TextAlignmentElement, Control>) ApplyTextAlignment(control, node);
    else if (dynamic_cast<const forms::TextAlignmentElement*>(&control)) ApplyTextAlignment(control, node);
}

} // namespace platform::web::stock
