#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Image.h"

namespace platform::forms {

// An icon drawn in one colour: the head paints its image's shape in
// TintColor instead of the image's own colours (Colors::Default: as drawn).
class TintedIconImage : public Image {
public:
    KELO_ELEMENT_KIND(TintedIconImage, Image)

    KELO_BINDABLE_PROPERTY(core::Color, TintColor)
};

} // namespace platform::forms
