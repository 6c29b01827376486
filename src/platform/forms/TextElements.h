#pragma once

#include "platform/forms/BindableObject.h"
#include "platform/forms/BindableProperty.h"
#include "platform/core/Color.h"
#include "platform/forms/Enums.h"
#include "platform/forms/LayoutTypes.h"
#include "platform/forms/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform::forms {

class Button;

// The properties that several element kinds share, each one property
// object declared once here: a style setter for one of them applies to
// every kind that has it (a label style's text colour also colours an
// entry). An element kind has them, with their accessors, by deriving from
// the group's mixin, naming itself:
//
//     class Badge : public View, public WithTextColor<Badge>, public WithFont<Badge> { ... };

// Elements that show text in a colour.
class TextElement {
public:
    virtual ~TextElement() = default;
    static const BindableProperty TextColorProperty;
};

// Elements with a font. A font size given as a text is a named size
// ("Large", read for the element's kind) or a number.
class FontElement {
public:
    virtual ~FontElement() = default;
    static const BindableProperty FontSizeProperty;
    static const BindableProperty FontAttributesProperty;
    static const BindableProperty FontFamilyProperty;
};

class TextAlignmentElement {
public:
    virtual ~TextAlignmentElement() = default;
    static const BindableProperty HorizontalTextAlignmentProperty;
    static const BindableProperty VerticalTextAlignmentProperty;
};

class PaddingElement {
public:
    virtual ~PaddingElement() = default;
    static const BindableProperty PaddingProperty;
};

namespace detail {
double NamedSizeInPoints(NamedSize size, bool forButton);
}

// The typed accessors of a group's property inside a mixin, whose Self is
// the bindable element class that derives from it.
#define KELO_GROUP_PROPERTY_ACCESSORS(Type, Name)                                                                 \
    Type Name() const { return static_cast<const Self&>(*this).template GetValue<Type>(Name##Property); }         \
    void Set##Name(Type value) {                                                                                  \
        static_cast<Self&>(*this).SetValue(Name##Property, ::platform::forms::Value(std::move(value)));           \
    }

template <class Self>
class WithTextColor : public TextElement {
public:
    KELO_GROUP_PROPERTY_ACCESSORS(core::Color, TextColor)
};

template <class Self>
class WithFont : public FontElement {
public:
    KELO_GROUP_PROPERTY_ACCESSORS(double, FontSize)
    KELO_GROUP_PROPERTY_ACCESSORS(forms::FontAttributes, FontAttributes)
    KELO_GROUP_PROPERTY_ACCESSORS(std::string, FontFamily)
};

template <class Self>
class WithTextAlignment : public TextAlignmentElement {
public:
    KELO_GROUP_PROPERTY_ACCESSORS(TextAlignment, HorizontalTextAlignment)
    KELO_GROUP_PROPERTY_ACCESSORS(TextAlignment, VerticalTextAlignment)
};

template <class Self>
class WithPadding : public PaddingElement {
public:
    KELO_GROUP_PROPERTY_ACCESSORS(Thickness, Padding)
};

#undef KELO_GROUP_PROPERTY_ACCESSORS

// The point size of a named font size for an element kind, as styles are
// built; and for one element, as font-size texts are read.
template <class Kind>
double GetNamedSize(NamedSize size) {
    return detail::NamedSizeInPoints(size, std::is_base_of_v<Button, Kind>);
}
double GetNamedSize(NamedSize size, const BindableObject& element);

// A named size by its name, in any letter case.
std::optional<NamedSize> NamedSizeFromName(std::string_view name);

} // namespace platform::forms
