#pragma once

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/forms/AttachedCollection.h"
#include "platform/forms/BindableObject.h"
#include "platform/forms/Command.h"
#include "platform/forms/Element.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/Enums.h"
#include "platform/forms/LayoutTypes.h"
#include "platform/forms/Style.h"

#include <memory>
#include <vector>

namespace platform::forms {

class VisualElement;

// Added behaviour of an element, attached while it is in the element's
// Behaviors.
class BehaviorBase : public BindableObject {
public:
    // InvalidOperationException when the element is not of the behaviour's kind.
    virtual void AttachTo(BindableObject& element) = 0;
    virtual void DetachFrom(BindableObject& element) = 0;
};

// A behaviour for elements of kind T.
template <class T>
class Behavior : public BehaviorBase {
public:
    void AttachTo(BindableObject& element) final { OnAttachedTo(Cast(element)); }
    void DetachFrom(BindableObject& element) final { OnDetachingFrom(Cast(element)); }

protected:
    virtual void OnAttachedTo(T&) {}
    virtual void OnDetachingFrom(T&) {}

private:
    static T& Cast(BindableObject& element) {
        auto* typed = dynamic_cast<T*>(&element);
        if (!typed) throw core::InvalidOperationException("The behaviour cannot be attached to this kind of element");
        return *typed;
    }
};

using BehaviorCollection = AttachedCollection<BehaviorBase>;

// Declared with the triggers (Triggers.h).
class TriggerBase;
using TriggerCollection = AttachedCollection<TriggerBase>;

// An element that is shown: colours, visibility, requested size, the
// bounds its layout gave it, its style.
//
// The style is applied as the style layer of the element's properties (see
// BindableObject): replacing the style replaces that layer, and values the
// element has of its own stay.
class VisualElement : public Element {
public:
    KELO_ELEMENT_KIND(VisualElement, Element)

    VisualElement();
    ~VisualElement() override;

    KELO_BINDABLE_PROPERTY(std::shared_ptr<forms::Style>, Style)
    KELO_BINDABLE_PROPERTY(core::Color, BackgroundColor)
    KELO_BINDABLE_PROPERTY(bool, IsVisible)
    KELO_BINDABLE_PROPERTY(double, Opacity)
    KELO_BINDABLE_PROPERTY(double, WidthRequest)
    KELO_BINDABLE_PROPERTY(double, HeightRequest)
    KELO_BINDABLE_PROPERTY(double, TranslationX)
    KELO_BINDABLE_PROPERTY(double, TranslationY)
    KELO_BINDABLE_PROPERTY(forms::FlowDirection, FlowDirection)
    // The bounds the layout gave the element, relative to its parent.
    KELO_BINDABLE_PROPERTY(double, X)
    KELO_BINDABLE_PROPERTY(double, Y)
    KELO_BINDABLE_PROPERTY(double, Width)
    KELO_BINDABLE_PROPERTY(double, Height)

    static const BindableProperty IsEnabledProperty;
    // Enabled as set, and as far as the element's own state allows (a
    // button whose command cannot execute is not).
    bool IsEnabled() const { return GetValue<bool>(IsEnabledProperty) && IsEnabledCore(); }
    void SetIsEnabled(bool value) { SetValue(IsEnabledProperty, value); }

    // Places the element: what a layout pass does.
    void Layout(const Rectangle& bounds);
    Rectangle Bounds() const { return {X(), Y(), Width(), Height()}; }

    BehaviorCollection& Behaviors() noexcept { return behaviors_; }
    TriggerCollection& Triggers() noexcept { return triggers_; }

protected:
    virtual bool IsEnabledCore() const { return true; }
    // Called when IsEnabledCore may answer differently; reports a change of
    // its answer as a change of IsEnabled.
    void OnIsEnabledCoreChanged();

private:
    static void OnStyleChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    void ApplyStyle(const forms::Style* oldStyle, const forms::Style* newStyle);

    BehaviorCollection behaviors_;
    TriggerCollection triggers_;
    bool enabledCore_ = true;
};

struct TappedEventArgs {
    Value Parameter;
};

class View;

// Recognises a gesture on the view it belongs to.
class GestureRecognizer : public Element {
public:
    KELO_ELEMENT_KIND(GestureRecognizer, Element)
};

// A tap on a view: raises Tapped and executes its command.
class TapGestureRecognizer : public GestureRecognizer {
public:
    KELO_ELEMENT_KIND(TapGestureRecognizer, GestureRecognizer)

    KELO_BINDABLE_PROPERTY(std::shared_ptr<ICommand>, Command)
    KELO_BINDABLE_PROPERTY(Value, CommandParameter)
    KELO_BINDABLE_PROPERTY(int, NumberOfTapsRequired)

    core::Event<View& /*sender*/, const TappedEventArgs&> Tapped;

    // The view was tapped: executes the command if it can execute, then
    // raises Tapped with the command parameter.
    void SendTapped(View& sender);
};

// A visual element that layouts place: margin, placement options, gestures.
class View : public VisualElement {
public:
    KELO_ELEMENT_KIND(View, VisualElement)

    View();

    KELO_BINDABLE_PROPERTY(Thickness, Margin)
    KELO_BINDABLE_PROPERTY(LayoutOptions, HorizontalOptions)
    KELO_BINDABLE_PROPERTY(LayoutOptions, VerticalOptions)

    ElementCollection<GestureRecognizer>& GestureRecognizers() noexcept { return gestureRecognizers_; }
    const ElementCollection<GestureRecognizer>& GestureRecognizers() const noexcept { return gestureRecognizers_; }

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    ElementCollection<GestureRecognizer> gestureRecognizers_;
};

// A tap with this number of taps, as a finger makes it: it goes to the
// element's tap gestures for that number, or else to its nearest
// ancestor's. Returns whether a gesture took it.
bool SendTapGestures(Element& element, int taps);

} // namespace platform::forms
