/*
 * Defines the text, font, alignment and padding properties that element kinds share, and turns
 * named font sizes into points. The font size property gets two functions: one computes the
 * default for an element, the other reads a text. Both go through GetNamedSize, which finds out
 * whether the element is a button and looks the size up in one table.
 */
#include "platform/forms/TextElements.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/LayoutTypes.h"
#include "platform/forms/TypeConversion.h"

#include <array>
#include <cctype>
#include <string>

namespace platform::forms {
namespace {

Value DefaultFontSize(const BindableObject& element) {
    return Value(GetNamedSize(NamedSize::Default, element));
}

// Tries a name first, then a number: "Large" gives 22, "18.5" gives 18.5 and "big" gives nothing.
// The name is trimmed here because NamedSizeFromName compares the whole text; ParseFloating trims
// for itself.
std::optional<Value> FontSizeFromText(std::string_view text, const BindableObject& element) {
    if (const auto named = NamedSizeFromName(detail::Trim(text))) return Value(GetNamedSize(*named, element));
    if (const auto points = detail::ParseFloating(text)) return Value(*points);
    return std::nullopt;
}

} // namespace

using P = BindableProperty;

const P TextElement::TextColorProperty = P::Create<core::Color, TextElement>("TextColor", Colors::Default);

const P FontElement::FontSizeProperty = P::Create<double, FontElement>(
    "FontSize", -1.0, {.CreateDefault = &DefaultFontSize, .FromText = &FontSizeFromText});
const P FontElement::FontAttributesProperty =
    P::Create<FontAttributes, FontElement>("FontAttributes", FontAttributes::None);
const P FontElement::FontFamilyProperty = P::Create<std::string, FontElement>("FontFamily", std::string());

const P TextAlignmentElement::HorizontalTextAlignmentProperty =
    P::Create<TextAlignment, TextAlignmentElement>("HorizontalTextAlignment", TextAlignment::Start);
const P TextAlignmentElement::VerticalTextAlignmentProperty =
    P::Create<TextAlignment, TextAlignmentElement>("VerticalTextAlignment", TextAlignment::Start);

const P PaddingElement::PaddingProperty = P::Create<Thickness, PaddingElement>("Padding", Thickness());

// Only Default depends on forButton; the other sizes are the same for every element kind.
double detail::NamedSizeInPoints(NamedSize size, bool forButton) {
    switch (size) {
    case NamedSize::Default: return forButton ? 15 : 17;
    case NamedSize::Micro: return 12;
    case NamedSize::Small: return 14;
    case NamedSize::Medium: return 17;
    case NamedSize::Large: return 22;
    case NamedSize::Body: return 17;
    case NamedSize::Header: return 17;
    case NamedSize::Title: return 28;
    case NamedSize::Subtitle: return 22;
    case NamedSize::Caption: return 12;
    }
    // Reached only by a value that no case names, such as one cast from an integer.
    return 17;
}

double GetNamedSize(NamedSize size, const BindableObject& element) {
    // The cast also matches classes derived from Button, as std::is_base_of_v does in the template
    // version, so the two agree.
    return detail::NamedSizeInPoints(size, dynamic_cast<const Button*>(&element) != nullptr);
}

std::optional<NamedSize> NamedSizeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, NamedSize>, 10> names{{
        {"default", NamedSize::Default},
        {"micro", NamedSize::Micro},
        {"small", NamedSize::Small},
        {"medium", NamedSize::Medium},
        {"large", NamedSize::Large},
        {"body", NamedSize::Body},
        {"header", NamedSize::Header},
        {"title", NamedSize::Title},
        {"subtitle", NamedSize::Subtitle},
        {"caption", NamedSize::Caption},
    }};
    std::string lower;
    // std::tolower is undefined for most negative values, which a plain char may hold, hence the
    // cast.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [key, size] : names)
        if (key == lower) return size;
    return std::nullopt;
}

} // namespace platform::forms
