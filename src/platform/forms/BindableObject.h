#pragma once

#include "platform/core/Event.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/BindableProperty.h"
#include "platform/forms/Binding.h"
#include "platform/forms/Value.h"

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::forms {

class BindingExpression;

struct PropertyChangingEventArgs {
    std::string PropertyName;
};

// Where a property's current value comes from, strongest last.
enum class ValueSource { Default, Style, Local, Binding, DynamicResource };

// An object whose bindable properties can be set, styled, bound and
// observed by name.
//
// Each property has three layers: its default, a value set by the object's
// style, and a local value. The local value wins over the style's, the
// style's over the default; clearing the local value reveals the style's.
// A local value comes from SetValue, from a binding or from a dynamic
// resource; each replaces the others' on the same property: SetValue removes
// a dynamic resource and a one-way binding (a two-way binding stays and
// carries the value to its source), and SetBinding removes a dynamic
// resource.
//
// PropertyChanging and PropertyChanged are raised, by property name, only
// when the effective value changes.
class BindableObject : public core::INotifyPropertyChanged {
public:
    // The object that bindings without a source of their own start from. An
    // element without a context of its own inherits its parent's.
    static const BindableProperty BindingContextProperty;

    BindableObject();
    ~BindableObject() override;
    BindableObject(const BindableObject&) = delete;
    BindableObject& operator=(const BindableObject&) = delete;

    core::Event<BindableObject& /*sender*/, const PropertyChangingEventArgs&> PropertyChanging;

    Value GetValue(const BindableProperty& property) const { return EffectiveValue(property); }
    // The value as exactly a T; InvalidCastException when it is of another type.
    template <class T>
    T GetValue(const BindableProperty& property) const {
        return EffectiveValue(property).template As<T>();
    }

    // Sets the local value. ArgumentException when the value does not convert
    // to the property's type.
    void SetValue(const BindableProperty& property, const Value& value);
    // Sets the local value as the user or the platform presentation changed
    // it (typed text, a picked item): bindings and dynamic resources stay,
    // and two-way bindings carry the value to their source.
    void SetValueFromPlatform(const BindableProperty& property, const Value& value);
    // Removes the local value and a dynamic resource on the property; a
    // binding stays and sets the value again when its source changes.
    void ClearValue(const BindableProperty& property);
    // Whether the object has a value of its own or of its style.
    bool IsSet(const BindableProperty& property) const {
        // Asked for about every property of every element drawn; most have no slot.
        return (slotBits_ & property.bit_) != 0 && HasOwnValue(property);
    }
    ValueSource GetValueSource(const BindableProperty& property) const;

    // Properties asked about together. Made once the properties exist (in a
    // function-local static, not at start-up, when they may not yet).
    class PropertySet {
    public:
        PropertySet(std::initializer_list<const BindableProperty*> properties);

    private:
        friend class BindableObject;
        bool Contains(const BindableProperty& property) const;

        std::vector<const BindableProperty*> properties_;
        std::uint64_t bits_ = 0;
        // The bits of more than one of the properties, and the one property of each other bit.
        std::uint64_t sharedBits_ = 0;
        std::array<const BindableProperty*, 64> owners_{};
    };
    // Whether IsSet is true for any of the properties; most objects answer
    // from their slot bits alone.
    bool IsAnySet(const PropertySet& properties) const {
        return (slotBits_ & properties.bits_) != 0 && HasOwnValueAmong(properties);
    }

    // Binds the property, replacing an earlier binding on it, and applies
    // the binding at once. ArgumentException for a malformed path.
    void SetBinding(const BindableProperty& property, Binding binding);
    void SetBinding(const BindableProperty& property, std::string path) {
        SetBinding(property, Binding{.Path = std::move(path)});
    }
    // Removes the binding; the property keeps its current value.
    void RemoveBinding(const BindableProperty& property);
    // The binding on the property, or null.
    const Binding* GetBinding(const BindableProperty& property) const;

    Value BindingContext() const;
    void SetBindingContext(const Value& context) { SetValue(BindingContextProperty, context); }

    // The properties that have a value other than their default, in the
    // order they were first touched: for inspection of a tree.
    struct PropertyValue {
        const BindableProperty* Property;
        forms::Value Value;
        ValueSource Source;
    };
    std::vector<PropertyValue> AssignedValues() const;

protected:
    // Raise PropertyChanging and PropertyChanged; overrides call the base.
    virtual void OnPropertyChanging(std::string_view propertyName);
    virtual void OnPropertyChanged(std::string_view propertyName);
    // After the effective binding context changed and the bindings followed it.
    virtual void OnBindingContextChanged() {}

    // The layers that elements manage. Values are converted already; null
    // removes the layer's value.
    void SetStyleValue(const BindableProperty& property, std::optional<Value> value);
    void SetDynamicResourceValue(const BindableProperty& property, std::optional<Value> value);
    // Marks the property as following a resource key; removes its binding.
    void SetDynamicResourceKey(const BindableProperty& property, std::string key);
    // The properties that follow a resource key, with their keys.
    std::vector<std::pair<const BindableProperty*, std::string>> DynamicResourceKeys() const;

    // The context inherited from the parent; effective unless the object has its own.
    void SetInheritedBindingContext(const Value& context);

private:
    friend class BindingExpression;

    enum class Layer { Style, Local };

    struct Slot {
        const BindableProperty* Property;
        std::optional<Value> Local;
        ValueSource LocalSource = ValueSource::Local;
        std::optional<Value> StyleValue;
        std::optional<Value> CreatedDefault;
        std::shared_ptr<BindingExpression> Binding;
        std::string DynamicResourceKey;
    };

    // Hands the effective context on to children; elements override it.
    virtual void PropagateBindingContext() {}

    static void OnBindingContextPropertyChanged(BindableObject& object, const Value& oldValue, const Value& newValue);

    Slot* FindSlot(const BindableProperty& property) const;
    bool HasOwnValue(const BindableProperty& property) const;
    bool HasOwnValueAmong(const PropertySet& properties) const;
    Slot& SlotFor(const BindableProperty& property) const;
    // Where the value is kept: reading it copies nothing.
    const Value& EffectiveValue(const BindableProperty& property) const {
        if ((slotBits_ & property.bit_) == 0 && !property.HasDefaultValueCreator() && &property != &BindingContextProperty)
            return property.DefaultValue();
        return StoredValue(property);
    }
    const Value& StoredValue(const BindableProperty& property) const;
    const Value& DefaultOf(const Slot& slot) const;
    const Value& Effective(const Slot& slot) const;
    Value Converted(const BindableProperty& property, const Value& value) const;
    // Replaces one layer's value; raises the change events when the effective
    // value changes, and returns whether it did.
    bool ChangeLayer(const BindableProperty& property, Layer layer, std::optional<Value> value, ValueSource source);
    void StoreLocal(const BindableProperty& property, Value value);
    void DropBinding(Slot& slot);
    void ApplyBindingValue(const BindableProperty& property, std::optional<Value> value);
    void ApplyBindings();

    // Stable addresses: handlers may add slots while one is being changed.
    mutable std::deque<Slot> slots_;
    // The bits of the properties in slots_: a property whose bit is not
    // here has no slot, which is what most reads of most objects find.
    mutable std::uint64_t slotBits_ = 0;
    Value inheritedContext_;
};

} // namespace platform::forms

// Declares a bindable property of the enclosing class in one line: the
// static property object Name##Property (defined in the class's source with
// BindableProperty::Create) and the typed accessors Name() and SetName().
#define KELO_BINDABLE_PROPERTY(Type, Name)                                                                        \
    static const ::platform::forms::BindableProperty Name##Property;                                              \
    Type Name() const { return GetValue<Type>(Name##Property); }                                                  \
    void Set##Name(Type value) { SetValue(Name##Property, ::platform::forms::Value(std::move(value))); }
