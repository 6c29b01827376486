/*
 * Registers the tint colour of an icon image, Colors::Default unless one is set.
 */
#include "platform/forms/TintedIconImage.h"

#include "platform/forms/Colors.h"

namespace platform::forms {

const BindableProperty TintedIconImage::TintColorProperty =
    BindableProperty::Create<core::Color, TintedIconImage>("TintColor", Colors::Default);

} // namespace platform::forms
