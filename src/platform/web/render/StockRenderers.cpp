/*
 * Turns numbers, colours, keyboard kinds and text properties into the strings that HTML and CSS
 * take, and registers the stock renderers. Plain numbers, pixel lengths and a colour's alpha share
 * one number writer, so they round and trim alike. The text helpers put styles on a node the
 * caller owns, and leave out those for which the element has no set value.
 */
#include "platform/web/render/StockRenderers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform::web {

namespace {

// Writes the number as CSS does into the buffer and returns its end. Most
// lengths on a page are whole numbers, which skip the decimal formatting.
char* WriteCssNumber(double value, char* out, char* end) {
    // NaN and the infinities would otherwise come out as words such as "inf" within a length; they
    // become 0.
    if (!std::isfinite(value)) {
        *out = '0';
        return out + 1;
    }
    // The bound keeps the cast within the range of long long. The cast also turns -0.0 into a
    // plain 0.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return std::to_chars(out, end, static_cast<long long>(value)).ptr;
    // Three fixed decimals always include a point, so the trimming loop stops there at the latest:
    // 12.34 goes from "12.340" to "12.34", and 0.0001 from "0.000" through "0." to "0".
    char* last = std::to_chars(out, end, value, std::chars_format::fixed, 3).ptr;
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
    // A tiny negative number rounds to "-0".
    if (last - out == 2 && out[0] == '-' && out[1] == '0') {
        out[0] = '0';
        --last;
    }
    return last;
}

// The largest double, written out with three decimals, and a unit.
using NumberBuffer = char[328];

} // namespace

std::string CssNumber(double value) {
    NumberBuffer buffer;
    return std::string(buffer, WriteCssNumber(value, buffer, buffer + sizeof buffer));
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

std::string CssPx(double value) {
    NumberBuffer buffer;
    // Two bytes are held back so that the unit fits after a number of any length.
    char* end = WriteCssNumber(value, buffer, buffer + sizeof buffer - 2);
    *end++ = 'p';
    *end++ = 'x';
    return std::string(buffer, end);
}

std::string CssColor(const core::Color& color) {
    // A negative component means no colour: the result is empty, and callers must test for that
    // before writing a style.
    if (color.R() < 0 || color.G() < 0 || color.B() < 0 || color.A() < 0) return {};
    // Components above 1 are capped, then rounded to the nearest step: 0.5 gives 127.5, so 128, or
    // "80" in hex.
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
    stock::RegisterChartRenderers(registry);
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
        // The attributes are bit flags, so one value can set both bold and italic.
        const auto attributes = static_cast<int>(*font);
        if (attributes & static_cast<int>(FontAttributes::Bold)) node.Style("font-weight", "bold");
        if (attributes & static_cast<int>(FontAttributes::Italic)) node.Style("font-style", "italic");
    }
}

void ApplyTextAlignment(const BindableObject& element, Node& node) {
    // An unset alignment counts as Start, which writes no style.
    switch (IfSet<TextAlignment>(element, TextAlignmentElement::HorizontalTextAlignmentProperty).value_or(TextAlignment::Start)) {
    case TextAlignment::Start: break;
    case TextAlignment::Center: node.Style("text-align", "center"); break;
    case TextAlignment::End: node.Style("text-align", "end"); break;
    }
}

} // namespace stock
} // namespace platform::web
