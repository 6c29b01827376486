#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Element.h"
#include "platform/forms/Enums.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/TypeConversion.h"
#include "platform/forms/VisualElement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::forms {

// What an image shows. A source is an element: it takes the image's binding
// context and finds resources through it.
class ImageSource : public Element {
public:
    KELO_ELEMENT_KIND(ImageSource, Element)

    // The image in a file; the file name is kept as given.
    static std::shared_ptr<ImageSource> FromFile(std::string file);
};

class FileImageSource : public ImageSource {
public:
    KELO_ELEMENT_KIND(FileImageSource, ImageSource)

    KELO_BINDABLE_PROPERTY(std::string, File)
};

// A glyph of an icon font.
class FontImageSource : public ImageSource {
public:
    KELO_ELEMENT_KIND(FontImageSource, ImageSource)

    KELO_BINDABLE_PROPERTY(std::string, Glyph)
    KELO_BINDABLE_PROPERTY(std::string, FontFamily)
    KELO_BINDABLE_PROPERTY(double, Size)
    KELO_BINDABLE_PROPERTY(core::Color, Color)
};

// A text as an image source: a file name; nothing for a blank text.
template <>
struct TextConverter<std::shared_ptr<ImageSource>> {
    static std::optional<std::shared_ptr<ImageSource>> FromText(std::string_view text);
};

// Shows its source. A change of the source's own properties (a new glyph or
// colour) is reported as a change of Source.
class Image : public View {
public:
    KELO_ELEMENT_KIND(Image, View)

    KELO_BINDABLE_PROPERTY(std::shared_ptr<ImageSource>, Source)
    KELO_BINDABLE_PROPERTY(forms::Aspect, Aspect)
    // What the picture shows, for those who cannot see it; empty for a picture that only decorates.
    KELO_BINDABLE_PROPERTY(std::string, Description)

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    static void OnSourceChanged(BindableObject& object, const Value& oldValue, const Value& newValue);

    Subscription sourceWatch_;
};

} // namespace platform::forms
