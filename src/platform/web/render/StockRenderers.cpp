#include "platform/web/render/StockRenderers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform::web {

std::string CssNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[320]; // the largest double, written out with three decimals
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    std::string text(buffer, end);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string_view InputMode(forms::Keyboard keyboard) {
    switch (keyboard) {
    case forms::Keyboard::Numeric: return "decimal";
    case forms::Keyboard::Telephone: return "tel";
    case forms::Keyboard::Email: return "email";
    case forms::Keyboard::Url: return "url";
    default: return {};
    }
}

std::string CssPx(double value) { return CssNumber(value) + "px"; }

std::string CssColor(const core::Color& color) {
    if (color.R() < 0 || color.G() < 0 || color.B() < 0 || color.A() < 0) return {};
    const auto byte = [](double component) { return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255)); };
    char buffer[48];
    if (color.A() >= 1)
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(color.R()), byte(color.G()), byte(color.B()));
    else
        std::snprintf(buffer, sizeof buffer, "rgba(%d,%d,%d,%s)", byte(color.R()), byte(color.G()), byte(color.B()),
                      CssNumber(color.A()).c_str());
    return buffer;
}

void RegisterStockRenderers(WebRendererRegistry& registry) {
    stock::RegisterLayoutRenderers(registry);
    stock::RegisterControlRenderers(registry);
    stock::RegisterListRenderers(registry);
    stock::RegisterPageRenderers(registry);
}

namespace stock {

using namespace platform::forms;

void ApplyTextColor(const BindableObject& element, Node& node) {
    if (const auto colour = IfSet<core::Color>(element, TextElement::TextColorProperty))
        if (const std::string css = CssColor(*colour); !css.empty()) node.Style("color", css);
}

void ApplyFont(const BindableObject& element, Node& node) {
    if (const auto size = IfSet<double>(element, FontElement::FontSizeProperty)) node.Style("font-size", CssPx(*size));
    if (const auto font = IfSet<FontAttributes>(element, FontElement::FontAttributesProperty)) {
        const auto attributes = static_cast<int>(*font);
        if (attributes & static_cast<int>(FontAttributes::Bold)) node.Style("font-weight", "bold");
        if (attributes & static_cast<int>(FontAttributes::Italic)) node.Style("font-style", "italic");
    }
}

void ApplyTextAlignment(const BindableObject& element, Node& node) {
    switch (IfSet<TextAlignment>(element, TextAlignmentElement::HorizontalTextAlignmentProperty).value_or(TextAlignment::Start)) {
    case TextAlignment::Start: break;
    case TextAlignment::Center: node.Style("text-align", "center"); break;
    case TextAlignment::End: node.Style("text-align", "end"); break;
    }
}

} // namespace stock
} // namespace platform::web
