/*
 * Stores property values in slots made on first need and works out which layer of a slot is
 * effective. Values set by callers, bindings, styles and resources meet in ChangeLayer, which
 * compares the effective value before and after and raises the events around the store. Local
 * writes then go on to the slot's binding, while values coming from a binding skip that step and
 * so do not bounce back. The binding context differs: its default is the inherited context, and a
 * change to it reapplies the object's bindings before children are told. Slots are not removed, so
 * references to them stay valid while handlers run.
 */
#include "platform/forms/BindableObject.h"

#include "platform/core/Errors.h"
#include "platform/forms/BindingExpression.h"

#include <algorithm>
#include <bit>

namespace platform::forms {

// The empty default given here is not what readers see: DefaultOf and StoredValue return
// inheritedContext_ for this property instead.
const BindableProperty BindableObject::BindingContextProperty = BindableProperty::Create<Value, BindableObject>(
    "BindingContext", Value(), {.Changed = &BindableObject::OnBindingContextPropertyChanged});

BindableObject::PropertySet::PropertySet(std::initializer_list<const BindableProperty*> properties)
    : properties_(properties) {
    for (const BindableProperty* property : properties_) {
        // Two properties may have the same bit. If A and B both have bit value 8, A sets bits_ to
        // 8 and owners_[3] to A; B then finds the bit taken, marks it shared and overwrites
        // owners_[3].
        if ((bits_ & property->bit_) != 0) sharedBits_ |= property->bit_;
        bits_ |= property->bit_;
        owners_[std::countr_zero(property->bit_)] = property;
    }
}

bool BindableObject::PropertySet::Contains(const BindableProperty& property) const {
    // For a shared bit owners_ knows only the last property, so the list is searched. For another
    // bit one comparison decides, and a bit outside the set has a null owner that matches nothing.
    if ((sharedBits_ & property.bit_) != 0) return std::ranges::find(properties_, &property) != properties_.end();
    return owners_[std::countr_zero(property.bit_)] == &property;
}

BindableObject::BindableObject() = default;

BindableObject::~BindableObject() {
    // Expressions are shared and were built on a reference to this object, so they are detached
    // here rather than merely released: another holder may keep one alive longer.
    for (auto& slot : slots_)
        if (slot.Binding) slot.Binding->Detach();
}

BindableObject::Slot* BindableObject::FindSlot(const BindableProperty& property) const {
    // A clear bit proves there is no slot. A set bit may belong to another property with the same
    // bit, so the slots still have to be searched.
    if ((slotBits_ & property.bit_) == 0) return nullptr;
    for (auto& slot : slots_)
        if (slot.Property == &property) return &slot;
    return nullptr;
}

BindableObject::Slot& BindableObject::SlotFor(const BindableProperty& property) const {
    if (Slot* slot = FindSlot(property)) return *slot;
    // The bit must be set whenever a slot is added, or FindSlot would miss the slot and a second
    // one would be made. Const reads can get here too, which is why both members are mutable.
    slotBits_ |= property.bit_;
    return slots_.emplace_back(Slot{&property, {}, ValueSource::Local, {}, {}, {}, {}});
}

const Value& BindableObject::DefaultOf(const Slot& slot) const {
    if (slot.Property == &BindingContextProperty) return inheritedContext_;
    if (!slot.Property->HasDefaultValueCreator()) return slot.Property->DefaultValue();
    // Computed once per object, so that the default stays put once seen.
    auto& created = const_cast<Slot&>(slot).CreatedDefault;
    if (!created) created = slot.Property->DefaultValueFor(*this);
    return *created;
}

const Value& BindableObject::Effective(const Slot& slot) const {
    // The optional, not its content, decides: a local value that is itself an empty Value still
    // hides the style.
    if (slot.Local) return *slot.Local;
    if (slot.StyleValue && slot.Property != &BindingContextProperty) return *slot.StyleValue;
    return DefaultOf(slot);
}

const Value& BindableObject::StoredValue(const BindableProperty& property) const {
    if (const Slot* slot = FindSlot(property)) return Effective(*slot);
    if (&property == &BindingContextProperty) return inheritedContext_;
    // The created default needs a slot to live in, because a reference to it is returned. The
    // first read therefore adds a slot, which still does not count as set.
    if (property.HasDefaultValueCreator()) return DefaultOf(SlotFor(property));
    return property.DefaultValue();
}

Value BindableObject::Converted(const BindableProperty& property, const Value& value) const {
    auto converted = property.Convert(value, *this);
    if (!converted)
        throw core::ArgumentException("A value of type " + value.TypeName() + " cannot be assigned to the property " +
                                          property.PropertyName() + " of type " + detail::Demangle(property.ReturnType()),
                                      "value");
    return std::move(*converted);
}

bool BindableObject::ChangeLayer(const BindableProperty& property, Layer layer, std::optional<Value> value,
                                 ValueSource source) {
    Slot& slot = SlotFor(property);
    // A copy, because the slot is overwritten below while the callbacks still need the old value.
    const Value oldValue = Effective(slot);
    Value newValue;
    if (layer == Layer::Local) {
        // The new effective value is worked out before storing, since PropertyChanging comes
        // first. With local 5 over style 3, clearing the local layer goes from 5 to 3 and raises
        // events; changing the style to 4 leaves 5 in effect and raises none.
        if (value) newValue = *value;
        else if (slot.StyleValue && &property != &BindingContextProperty) newValue = *slot.StyleValue;
        else newValue = DefaultOf(slot);
    } else {
        newValue = slot.Local ? *slot.Local : value ? *value : DefaultOf(slot);
    }
    const bool changed = !(oldValue == newValue);
    if (changed) OnPropertyChanging(property.PropertyName());
    if (layer == Layer::Local) {
        // Stored even when nothing effective changed: a local 3 over a style's 3 raises no event,
        // yet must survive the style's removal and be reported as local.
        slot.Local = std::move(value);
        slot.LocalSource = source;
    } else {
        slot.StyleValue = std::move(value);
    }
    if (changed) {
        // The property's own callback runs before PropertyChanged, so its follow-up work is done
        // when listeners hear of the change.
        property.OnChanged(*this, oldValue, newValue);
        OnPropertyChanged(property.PropertyName());
    }
    return changed;
}

void BindableObject::StoreLocal(const BindableProperty& property, Value value) {
    if (!ChangeLayer(property, Layer::Local, std::move(value), ValueSource::Local)) return;
    // Looked up again after the events, as a handler may have replaced or removed the binding. The
    // copied pointer keeps the expression alive should the call lead to its removal from the slot.
    if (Slot* slot = FindSlot(property); slot && slot->Binding) {
        const auto binding = slot->Binding;
        binding->OnTargetChanged();
    }
}

void BindableObject::SetValue(const BindableProperty& property, const Value& value) {
    // Converted first, so a value that does not fit throws while the binding and the resource key
    // are still in place.
    Value converted = Converted(property, value);
    Slot& slot = SlotFor(property);
    slot.DynamicResourceKey.clear();
    if (slot.Binding && (slot.Binding->Mode() == BindingMode::OneWay || slot.Binding->Mode() == BindingMode::OneTime))
        DropBinding(slot);
    StoreLocal(property, std::move(converted));
}

void BindableObject::SetValueFromPlatform(const BindableProperty& property, const Value& value) {
    StoreLocal(property, Converted(property, value));
}

void BindableObject::ClearValue(const BindableProperty& property) {
    Slot* slot = FindSlot(property);
    if (!slot) return;
    slot->DynamicResourceKey.clear();
    // Goes past StoreLocal on purpose of effect: the style value or default that shows again is
    // not carried to a binding's source.
    ChangeLayer(property, Layer::Local, std::nullopt, ValueSource::Local);
}

bool BindableObject::HasOwnValue(const BindableProperty& property) const {
    const Slot* slot = FindSlot(property);
    return slot && (slot->Local || slot->StyleValue);
}

bool BindableObject::HasOwnValueAmong(const PropertySet& properties) const {
    // The object's few slots, rather than every property of the set.
    for (const Slot& slot : slots_) {
        // The bit test rejects most slots cheaply; Contains then settles whether this is really
        // one of the set's properties or one sharing a bit.
        if ((slot.Property->bit_ & properties.bits_) != 0 && (slot.Local || slot.StyleValue) &&
            properties.Contains(*slot.Property))
            return true;
    }
    return false;
}

ValueSource BindableObject::GetValueSource(const BindableProperty& property) const {
    const Slot* slot = FindSlot(property);
    if (!slot) return ValueSource::Default;
    if (slot->Local) return slot->LocalSource;
    if (slot->StyleValue) return ValueSource::Style;
    // A slot may exist only for a binding, a resource key or a created default. An inherited
    // binding context also counts as default.
    return ValueSource::Default;
}

void BindableObject::DropBinding(Slot& slot) {
    if (!slot.Binding) return;
    slot.Binding->Detach();
    slot.Binding.reset();
}

void BindableObject::SetBinding(const BindableProperty& property, Binding binding) {
    // Built before the earlier binding is dropped, so an exception from the constructor leaves
    // that binding untouched.
    auto expression = std::make_shared<BindingExpression>(*this, property, std::move(binding));
    Slot& slot = SlotFor(property);
    DropBinding(slot);
    slot.DynamicResourceKey.clear();
    slot.Binding = expression;
    expression->Apply();
}

void BindableObject::RemoveBinding(const BindableProperty& property) {
    if (Slot* slot = FindSlot(property)) DropBinding(*slot);
}

const Binding* BindableObject::GetBinding(const BindableProperty& property) const {
    const Slot* slot = FindSlot(property);
    return slot && slot->Binding ? &slot->Binding->Description() : nullptr;
}

void BindableObject::ApplyBindingValue(const BindableProperty& property, std::optional<Value> value) {
    if (value) {
        ChangeLayer(property, Layer::Local, std::move(value), ValueSource::Binding);
        return;
    }
    // Nothing to show: the style's value or the default shows again.
    const Slot* slot = FindSlot(property);
    // Only a value that the binding itself supplied is withdrawn. One set through SetValue or by
    // the platform is marked Local and stays.
    if (slot && slot->Local && slot->LocalSource == ValueSource::Binding)
        ChangeLayer(property, Layer::Local, std::nullopt, ValueSource::Local);
}

void BindableObject::ApplyBindings() {
    // By index: applying a binding may touch properties that have no slot yet.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // This runs because the context changed. A binding on the context itself determines that
        // context, so it is applied from SetInheritedBindingContext instead.
        if (slots_[i].Property == &BindingContextProperty) continue;
        if (const auto binding = slots_[i].Binding) binding->Apply();
    }
}

Value BindableObject::BindingContext() const {
    return GetValue(BindingContextProperty);
}

void BindableObject::OnBindingContextPropertyChanged(BindableObject& object, const Value&, const Value&) {
    // The object's own bindings follow the new context first, then children receive it, and the
    // hook runs last, when both are up to date.
    object.ApplyBindings();
    object.PropagateBindingContext();
    object.OnBindingContextChanged();
}

void BindableObject::SetInheritedBindingContext(const Value& context) {
    Slot* slot = FindSlot(BindingContextProperty);
    if (slot && slot->Local) {
        // The object's own context hides the inherited one, so no event is due; the new one is
        // kept for when the local value is cleared.
        inheritedContext_ = context;
    } else if (!(inheritedContext_ == context)) {
        const std::string& name = BindingContextProperty.PropertyName();
        OnPropertyChanging(name);
        // The inherited context lives outside the slot's layers, so ChangeLayer cannot store it.
        // The same order is kept by hand: changing event, store, callback, changed event.
        const Value oldValue = std::exchange(inheritedContext_, context);
        BindingContextProperty.OnChanged(*this, oldValue, context);
        OnPropertyChanged(name);
    }
    // A binding of the context itself starts from the inherited context.
    if (slot && slot->Binding) {
        const auto binding = slot->Binding;
        binding->Apply();
    }
}

void BindableObject::SetStyleValue(const BindableProperty& property, std::optional<Value> value) {
    // Removing a style value that was never set should not cost a slot.
    if (!value && !FindSlot(property)) return;
    ChangeLayer(property, Layer::Style, std::move(value), ValueSource::Style);
}

void BindableObject::SetDynamicResourceValue(const BindableProperty& property, std::optional<Value> value) {
    if (value) {
        ChangeLayer(property, Layer::Local, std::move(value), ValueSource::DynamicResource);
        return;
    }
    const Slot* slot = FindSlot(property);
    // Only a value that came from a resource is removed; a local value from elsewhere is left
    // alone.
    if (slot && slot->Local && slot->LocalSource == ValueSource::DynamicResource)
        ChangeLayer(property, Layer::Local, std::nullopt, ValueSource::Local);
}

void BindableObject::SetDynamicResourceKey(const BindableProperty& property, std::string key) {
    Slot& slot = SlotFor(property);
    // A binding and a resource key would both write the local layer, so the binding goes. The
    // current value stays until SetDynamicResourceValue supplies another.
    DropBinding(slot);
    slot.DynamicResourceKey = std::move(key);
}

std::vector<std::pair<const BindableProperty*, std::string>> BindableObject::DynamicResourceKeys() const {
    std::vector<std::pair<const BindableProperty*, std::string>> keys;
    // An empty key means the property follows no resource. Keys are copied out, so the caller can
    // set values while walking the list.
    for (const auto& slot : slots_)
        if (!slot.DynamicResourceKey.empty()) keys.emplace_back(slot.Property, slot.DynamicResourceKey);
    return keys;
}

std::vector<BindableObject::PropertyValue> BindableObject::AssignedValues() const {
    std::vector<PropertyValue> values;
    for (const auto& slot : slots_) {
        // One entry per property: a style value hidden by a local one is not listed.
        if (slot.Local) values.push_back({slot.Property, *slot.Local, slot.LocalSource});
        else if (slot.StyleValue) values.push_back({slot.Property, *slot.StyleValue, ValueSource::Style});
    }
    return values;
}

void BindableObject::OnPropertyChanging(std::string_view propertyName) {
    PropertyChanging.Invoke(*this, PropertyChangingEventArgs{std::string(propertyName)});
}

void BindableObject::OnPropertyChanged(std::string_view propertyName) {
    PropertyChanged.Invoke(*this, core::PropertyChangedEventArgs{std::string(propertyName)});
}

} // namespace platform::forms
