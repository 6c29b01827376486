#pragma once

#include "platform/forms/TypeConversion.h"
#include "platform/forms/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace platform::forms {

class BindableObject;

// Which way a binding carries values. Default takes the target property's mode.
enum class BindingMode { Default, TwoWay, OneWay, OneWayToSource, OneTime };

// A property that bindable objects of one class (the declaring type) carry:
// its name, value type, default value and default binding mode. Each is one
// static object, compared by identity; styles and bindings name it.
//
// A value assigned to the property is converted to its value type first
// (ConvertValue: texts to colours, numbers between number types, objects to
// the pointer type, ...); null assigned to a property of a non-pointer type
// gives its default.
class BindableProperty {
public:
    using ChangedCallback = void (*)(BindableObject& object, const Value& oldValue, const Value& newValue);
    using DefaultValueCreator = Value (*)(const BindableObject& object);
    using TextReader = std::optional<Value> (*)(std::string_view text, const BindableObject& target);

    // What elements of the toolkit need beyond the plain property: a reaction
    // to a change (run before PropertyChanged is raised), a default computed
    // per object, and a text form that depends on the element (font sizes).
    struct Options {
        BindingMode DefaultMode = BindingMode::OneWay;
        ChangedCallback Changed = nullptr;
        DefaultValueCreator CreateDefault = nullptr;
        TextReader FromText = nullptr;
    };

    // A property of Declaring objects with values of type T. T = Value
    // accepts any value.
    template <class T, class Declaring>
    static BindableProperty Create(std::string name, T defaultValue, BindingMode defaultMode = BindingMode::OneWay) {
        return Create<T, Declaring>(std::move(name), std::move(defaultValue), Options{.DefaultMode = defaultMode});
    }
    template <class T, class Declaring>
    static BindableProperty Create(std::string name, T defaultValue, Options options) {
        return BindableProperty(std::move(name), Value(std::move(defaultValue)), options, Traits<T, Declaring>(false));
    }

    // A property that any bindable object can carry (a grid row, a command
    // attached to any element); Declaring only names the class that offers it.
    template <class T, class Declaring>
    static BindableProperty CreateAttached(std::string name, T defaultValue,
                                           BindingMode defaultMode = BindingMode::OneWay) {
        return BindableProperty(std::move(name), Value(std::move(defaultValue)), Options{.DefaultMode = defaultMode},
                                Traits<T, Declaring>(true));
    }

    BindableProperty(const BindableProperty&) = delete;
    BindableProperty& operator=(const BindableProperty&) = delete;

    const std::string& PropertyName() const noexcept { return name_; }
    const std::type_info& ReturnType() const noexcept { return *traits_.ReturnType; }
    const std::type_info& DeclaringType() const noexcept { return *traits_.DeclaringType; }
    bool IsAttached() const noexcept { return traits_.Attached; }
    BindingMode DefaultBindingMode() const noexcept { return options_.DefaultMode; }
    // The default shared by every object that has no value of its own.
    const Value& DefaultValue() const noexcept { return default_; }
    // The default of one object (computed per object for some properties).
    Value DefaultValueFor(const BindableObject& object) const {
        return options_.CreateDefault ? options_.CreateDefault(object) : default_;
    }
    bool HasDefaultValueCreator() const noexcept { return options_.CreateDefault != nullptr; }

    // Whether the object carries this property: it is of the declaring type,
    // or the property is attached.
    bool AppliesTo(const BindableObject& object) const { return traits_.Attached || traits_.IsDeclaring(object); }

    // The value converted to the property's type for this object; nothing
    // when it does not convert.
    std::optional<Value> Convert(const Value& value, const BindableObject& target) const;

    // The non-attached property of that name that the object carries, if any.
    static const BindableProperty* Find(const BindableObject& object, std::string_view name);

private:
    friend class BindableObject;

    struct TypeTraits {
        const std::type_info* ReturnType;
        const std::type_info* DeclaringType;
        bool Attached;
        bool Nullable;
        bool (*IsDeclaring)(const BindableObject&);
        std::optional<Value> (*Convert)(const Value&);
    };

    template <class T, class Declaring>
    static TypeTraits Traits(bool attached) {
        return TypeTraits{
            &typeid(T),
            &typeid(Declaring),
            attached,
            std::is_same_v<T, Value> || IsSharedPtrV<T>,
            [](const BindableObject& object) {
                // Every object is of a base class; the cast would compare a reference with null.
                if constexpr (std::is_base_of_v<Declaring, BindableObject>) return true;
                else return dynamic_cast<const Declaring*>(&object) != nullptr;
            },
            [](const Value& value) -> std::optional<Value> {
                if constexpr (std::is_same_v<T, Value>) {
                    return value;
                } else if constexpr (IsSharedPtrV<T>) {
                    // Keep the box as it is, so that the object keeps the class it was boxed as.
                    if (value.AsPointer<typename T::element_type>()) return value;
                    if (auto converted = ConvertValue<T>(value)) return Value(std::move(*converted));
                    return std::nullopt;
                } else {
                    if (value.TryGet<T>()) return value;
                    if (auto converted = ConvertValue<T>(value)) return Value(std::move(*converted));
                    return std::nullopt;
                }
            }};
    }

    BindableProperty(std::string name, Value defaultValue, Options options, TypeTraits traits);

    void OnChanged(BindableObject& object, const Value& oldValue, const Value& newValue) const {
        if (options_.Changed) options_.Changed(object, oldValue, newValue);
    }

    std::string name_;
    Value default_;
    Options options_;
    TypeTraits traits_;
    // One bit of a 64-bit set, spread over the properties in the order they
    // were made: an object notes the bits of the properties it holds a slot
    // for, so that asking about any other one needs no search.
    std::uint64_t bit_;
};

} // namespace platform::forms
