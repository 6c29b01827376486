#include "shared/ui/ControlVariants.h"

#include "platform/forms/Colors.h"
#include "shared/ui/NamedColors.h"

namespace kelo {

using platform::core::Color;
using platform::forms::BindableProperty;
using platform::forms::Colors;

const BindableProperty PlaceholderColorElement::PlaceholderColorProperty =
    BindableProperty::Create<Color, PlaceholderColorElement>("PlaceholderColor", Colors::Default);
const BindableProperty CaretColorElement::CaretColorProperty =
    BindableProperty::Create<Color, CaretColorElement>("CaretColor", Colors::Default);

// Both pickers' colour texts go by one name.
const BindableProperty SmallControl08::ColorC8Property =
    BindableProperty::Create<std::string, SmallControl08>("DecorationColor", std::string());
const BindableProperty SmallControl09::ColorC9Property =
    BindableProperty::Create<std::string, SmallControl09>("DecorationColor", std::string());

const BindableProperty SmallControl11::PageTitleTextProperty =
    BindableProperty::Create<std::string, SmallControl11>("PageTitleText", std::string());
const BindableProperty SmallControl11::PageSubtitleTextProperty =
    BindableProperty::Create<std::string, SmallControl11>("PageSubtitleText", std::string());
const BindableProperty SmallControl11::PageCommandProperty =
    BindableProperty::Create<std::shared_ptr<platform::forms::ICommand>, SmallControl11>("PageCommand", nullptr);

const BindableProperty SmallControl13::TableColorProperty =
    BindableProperty::Create<Color, SmallControl13>("TableColor", NamedColors::NamedColorF);

} // namespace kelo
