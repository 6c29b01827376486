#include "shared/ui/BindableContentViews.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Page.h"

namespace kelo {

using platform::forms::BindableProperty;
using platform::forms::Colors;
using platform::forms::LayoutAlignment;
using platform::core::Color;

namespace {
// The accent both views start with.
constexpr Color AccentDefault = Colors::SteelBlue;
} // namespace

const BindableProperty BindableContentViewA::OffsetXProperty =
    BindableProperty::Create<double, BindableContentViewA>("OffsetX", 0.0);
const BindableProperty BindableContentViewA::OffsetYProperty =
    BindableProperty::Create<double, BindableContentViewA>("OffsetY", 0.0);
const BindableProperty BindableContentViewA::AccentColorProperty =
    BindableProperty::Create<Color, BindableContentViewA>("AccentColor", AccentDefault);
const BindableProperty BindableContentViewA::MeasureAProperty =
    BindableProperty::Create<double, BindableContentViewA>("MeasureA", 0.0);
const BindableProperty BindableContentViewA::MeasureBProperty =
    BindableProperty::Create<double, BindableContentViewA>("MeasureB", 0.0);

const BindableProperty BindableContentViewB::ModeProperty =
    BindableProperty::Create<ContentViewMode, BindableContentViewB>("Mode", ContentViewMode::Top);
const BindableProperty BindableContentViewB::MeasureCProperty =
    BindableProperty::Create<double, BindableContentViewB>("MeasureC", 0.0);
const BindableProperty BindableContentViewB::OffsetXProperty =
    BindableProperty::Create<double, BindableContentViewB>("OffsetX", 0.0);
const BindableProperty BindableContentViewB::MeasureDProperty =
    BindableProperty::Create<double, BindableContentViewB>("MeasureD", 0.0);
const BindableProperty BindableContentViewB::MeasureEProperty =
    BindableProperty::Create<double, BindableContentViewB>("MeasureE", 0.0);
const BindableProperty BindableContentViewB::FlagProperty =
    BindableProperty::Create<bool, BindableContentViewB>("Flag", false);
const BindableProperty BindableContentViewB::IntervalValueProperty =
    BindableProperty::Create<int, BindableContentViewB>("IntervalValue", 250);
const BindableProperty BindableContentViewB::AccentColorProperty =
    BindableProperty::Create<Color, BindableContentViewB>("AccentColor", AccentDefault);

BindableContentViewA::BindableContentViewA() {
    SetPadding(platform::forms::Thickness(0));
    SetHasShadow(false);
}

void BindableContentViewA::PlaceAt(std::optional<platform::forms::Point> point) {
    if (!Anchor) return;
    const platform::forms::Point p = point.value_or(platform::forms::Point{Anchor->X(), Anchor->Y()});
    double x = 0;
    double y = 0;
    switch (HorizontalOptions().Alignment) {
    case LayoutAlignment::Start: x = p.X; break;
    case LayoutAlignment::End: x = p.X + Anchor->Width() / 2; break;
    default: x = p.X + Anchor->Width() / 2 - Width() / 2; break;
    }
    switch (VerticalOptions().Alignment) {
    case LayoutAlignment::Start: y = p.Y; break;
    case LayoutAlignment::End: y = p.Y + Anchor->Height(); break;
    default: y = p.Y + Anchor->Height() / 2; break;
    }
    if (!point) {
        for (auto* ancestor = Anchor->Parent(); ancestor && !dynamic_cast<platform::forms::Page*>(ancestor);
             ancestor = ancestor->Parent()) {
            if (const auto* scroll = dynamic_cast<const platform::forms::ScrollView*>(ancestor)) {
                x -= scroll->ScrollX();
                y -= scroll->ScrollY();
            }
            if (const auto* visual = dynamic_cast<const platform::forms::VisualElement*>(ancestor)) {
                x += visual->X();
                y += visual->Y();
            }
        }
    }
    SetTranslationX(x + OffsetX());
    SetTranslationY(y + OffsetY());
}

BindableContentViewB::BindableContentViewB() { SetBackgroundColor(Colors::Transparent); }

} // namespace kelo
