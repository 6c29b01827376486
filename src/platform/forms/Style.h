#pragma once

#include "platform/forms/BindableProperty.h"
#include "platform/forms/Value.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace platform::forms {

class BindableObject;

// One property value of a style. A value of another type than the
// property's (a colour text, a number text) is converted when the style is
// applied to an element.
struct Setter {
    const BindableProperty* Property;
    forms::Value Value;
};

// An ordered list of setters for elements of one kind and its subclasses.
// Applied to an element of another kind the style still sets the properties
// that element has and passes over the others.
class Style {
public:
    using KindTest = bool (*)(const BindableObject&);

    Style(const std::type_info& targetType, KindTest isTarget) : targetType_(&targetType), isTarget_(isTarget) {}

    template <class Target>
    static std::shared_ptr<Style> Create() {
        return std::make_shared<Style>(typeid(Target), [](const BindableObject& object) {
            return dynamic_cast<const Target*>(&object) != nullptr;
        });
    }

    const std::type_info& TargetType() const noexcept { return *targetType_; }
    // Whether the object is of the target kind (or a subclass of it).
    bool Targets(const BindableObject& object) const { return isTarget_(object); }

    Style& AddSetter(const BindableProperty& property, Value value) {
        setters_.push_back(Setter{&property, std::move(value)});
        return *this;
    }
    const std::vector<Setter>& Setters() const noexcept { return setters_; }

private:
    const std::type_info* targetType_;
    KindTest isTarget_;
    std::vector<Setter> setters_;
};

} // namespace platform::forms
