/*
 * Registers the bindable properties of visual elements, views and tap recognizers, and carries the
 * logic that reacts to styles, enabled state and taps. A new Style reaches ApplyStyle through the
 * property's change handler, which merges the old and new setters before touching the element. A
 * tap enters at SendTapGestures, climbs the parent chain until a view has a matching recognizer,
 * and ends in SendTapped.
 */
#include "platform/forms/VisualElement.h"

#include "platform/core/Log.h"
#include "platform/forms/Colors.h"

#include <optional>
#include <utility>

namespace platform::forms {

using P = BindableProperty;

const P VisualElement::StyleProperty = P::Create<std::shared_ptr<forms::Style>, VisualElement>(
    "Style", nullptr, {.Changed = &VisualElement::OnStyleChanged});
const P VisualElement::BackgroundColorProperty = P::Create<core::Color, VisualElement>("BackgroundColor", Colors::Default);
const P VisualElement::IsVisibleProperty = P::Create<bool, VisualElement>("IsVisible", true);
// Holds just the enabled state as set; IsEnabled() combines it with IsEnabledCore(), so reading
// this property directly can give true for an element that reports itself disabled.
const P VisualElement::IsEnabledProperty = P::Create<bool, VisualElement>("IsEnabled", true);
const P VisualElement::OpacityProperty = P::Create<double, VisualElement>("Opacity", 1.0);
const P VisualElement::WidthRequestProperty = P::Create<double, VisualElement>("WidthRequest", -1.0);
const P VisualElement::HeightRequestProperty = P::Create<double, VisualElement>("HeightRequest", -1.0);
const P VisualElement::TranslationXProperty = P::Create<double, VisualElement>("TranslationX", 0.0);
const P VisualElement::TranslationYProperty = P::Create<double, VisualElement>("TranslationY", 0.0);
const P VisualElement::FlowDirectionProperty =
    P::Create<forms::FlowDirection, VisualElement>("FlowDirection", forms::FlowDirection::MatchParent);
const P VisualElement::XProperty = P::Create<double, VisualElement>("X", 0.0);
const P VisualElement::YProperty = P::Create<double, VisualElement>("Y", 0.0);
const P VisualElement::WidthProperty = P::Create<double, VisualElement>("Width", -1.0);
const P VisualElement::HeightProperty = P::Create<double, VisualElement>("Height", -1.0);

const P TapGestureRecognizer::CommandProperty =
    P::Create<std::shared_ptr<ICommand>, TapGestureRecognizer>("Command", nullptr);
const P TapGestureRecognizer::CommandParameterProperty =
    P::Create<Value, TapGestureRecognizer>("CommandParameter", Value());
const P TapGestureRecognizer::NumberOfTapsRequiredProperty =
    P::Create<int, TapGestureRecognizer>("NumberOfTapsRequired", 1);

const P View::MarginProperty = P::Create<Thickness, View>("Margin", Thickness());
const P View::HorizontalOptionsProperty = P::Create<LayoutOptions, View>("HorizontalOptions", LayoutOptions::Fill());
const P View::VerticalOptionsProperty = P::Create<LayoutOptions, View>("VerticalOptions", LayoutOptions::Fill());

VisualElement::VisualElement() : behaviors_(*this), triggers_(*this) {}

VisualElement::~VisualElement() = default;

// The bounds are stored as four separate properties in this order, so code reacting to a change of
// X can still read the previous Width and Height.
void VisualElement::Layout(const Rectangle& bounds) {
    SetX(bounds.X);
    SetY(bounds.Y);
    SetWidth(bounds.Width);
    SetHeight(bounds.Height);
}

// Compares the current answer with the cached one, which starts as true, so repeated calls with
// the same answer report nothing. The cache is updated even while the element is disabled as set;
// otherwise a later call would compare against an outdated answer.
void VisualElement::OnIsEnabledCoreChanged() {
    const bool core = IsEnabledCore();
    if (core == enabledCore_) return;
    enabledCore_ = core;
    // Only visible when the element is enabled as set.
    if (GetValue<bool>(IsEnabledProperty)) OnPropertyChanged(IsEnabledProperty.PropertyName());
}

void VisualElement::OnStyleChanged(BindableObject& object, const Value& oldValue, const Value& newValue) {
    // A null style comes out of As as an empty pointer and so reaches ApplyStyle as null. The raw
    // pointers are good for this call because the two values still hold the styles.
    static_cast<VisualElement&>(object).ApplyStyle(oldValue.As<std::shared_ptr<forms::Style>>().get(),
                                                   newValue.As<std::shared_ptr<forms::Style>>().get());
}

void VisualElement::ApplyStyle(const forms::Style* oldStyle, const forms::Style* newStyle) {
    // The new style layer, property by property: what the old style set and
    // the new one does not is cleared; each property changes at most once.
    std::vector<std::pair<const BindableProperty*, std::optional<Value>>> layer;
    // Finds the slot of a property or appends an empty one. The reference must be used at once,
    // since the next append can move the vector's contents.
    auto entry = [&](const BindableProperty* property) -> std::optional<Value>& {
        for (auto& [known, value] : layer)
            if (known == property) return value;
        return layer.emplace_back(property, std::nullopt).second;
    };
    // Old setters go in first as cleared, then the new style overwrites those it shares. If the
    // old style set Opacity and IsVisible and the new one sets Opacity to 0.5, the list ends as
    // Opacity 0.5 and IsVisible cleared, and Opacity never passes through its unstyled value.
    if (oldStyle)
        for (const auto& setter : oldStyle->Setters()) entry(setter.Property) = std::nullopt;
    if (newStyle) {
        for (const auto& setter : newStyle->Setters()) {
            // A style of another kind: what this element does not have is passed over.
            if (!setter.Property->AppliesTo(*this)) continue;
            auto converted = setter.Property->Convert(setter.Value, *this);
            if (!converted)
                core::Log::Warning("Style: a value of type " + setter.Value.TypeName() + " does not fit the property " +
                                   setter.Property->PropertyName());
            // A failed conversion is stored too, as an empty entry, so the property loses its
            // style value instead of keeping the old style's. When a style sets one property
            // twice, the later setter wins.
            entry(setter.Property) = std::move(converted);
        }
    }
    // Writing starts after both styles have been read in full; an empty optional clears the style
    // value.
    for (auto& [property, value] : layer) SetStyleValue(*property, std::move(value));
}

void TapGestureRecognizer::SendTapped(View& sender) {
    // The parameter is read once up front, so the command and the Tapped handlers receive the same
    // value even if the command changes the property. Tapped is raised also when there is no
    // command or it cannot execute.
    const Value parameter = CommandParameter();
    if (const auto command = Command(); command && command->CanExecute(parameter)) command->Execute(parameter);
    Tapped.Invoke(sender, TappedEventArgs{parameter});
}

View::View() : gestureRecognizers_(*this) {}

void View::CollectLogicalChildren(std::vector<Element*>& children) const {
    // The base class's children come first and the gesture recognizers follow them.
    VisualElement::CollectLogicalChildren(children);
    gestureRecognizers_.AppendTo(children);
}

bool SendTapGestures(Element& element, int taps) {
    for (Element* current = &element; current; current = current->Parent()) {
        auto* view = KindCast<View>(current);
        // Elements that are not views cannot hold recognizers, so the search moves on to their
        // parent.
        if (!view) continue;
        bool tapped = false;
        for (const auto& recognizer : view->GestureRecognizers()) {
            auto* tap = KindCast<TapGestureRecognizer>(recognizer.get());
            // The count must match exactly: a double tap on a view with just a single-tap
            // recognizer passes it by and can be taken by an ancestor that asks for 2.
            if (!tap || tap->NumberOfTapsRequired() != taps) continue;
            tap->SendTapped(*view);
            // The loop goes on after a match, so all matching recognizers of this view run before
            // the search stops.
            tapped = true;
        }
        if (tapped) return true;
    }
    return false;
}

} // namespace platform::forms
