/*
 * Answers questions about a boxed value at run time through the table of function pointers the box
 * carries; a null table pointer is what makes a Value null. Member lookup by name takes the member
 * table when the boxed type has one, and otherwise the bindable properties of an element, found
 * through its change-notification base. Raw pointers and subscriptions handed out here do not keep
 * the object alive.
 */
#include "platform/forms/Value.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberFormat.h"
#include "platform/forms/BindableObject.h"
#include "platform/forms/BindableProperty.h"

#include <cstdlib>
#include <cxxabi.h>

namespace platform::forms {

namespace detail {

void ThrowInvalidCast(const std::string& from, const std::type_info& to) {
    throw core::InvalidCastException("A value of type " + from + " is not a " + Demangle(to));
}

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the buffer is released with free rather
    // than delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string FormatFloating(double value) {
    return core::NumberFormat::General(value, core::CultureInfo::InvariantCulture());
}

std::string FormatDateTime(const core::DateTime& value) {
    return value.ToString("G");
}

} // namespace detail

std::string Value::TypeName() const {
    return type_ ? detail::Demangle(*type_->Type) : std::string("null");
}

core::INotifyPropertyChanged* Value::Notifier() const {
    if (!type_ || !type_->Roots[detail::NotifierRoot]) return nullptr;
    // The cast back from void is valid because the root function has already converted the object
    // to this very base; casting object_ directly could give a wrong address under multiple
    // inheritance. The result lives as long as some owner keeps the object.
    return static_cast<core::INotifyPropertyChanged*>(type_->Roots[detail::NotifierRoot](object_).get());
}

BindableObject* Value::Bindable() const {
    return dynamic_cast<BindableObject*>(Notifier());
}

bool Value::TryGetMember(std::string_view name, Value& value) const {
    if (!type_) return false;
    if (type_->Members) {
        const auto* member = type_->Members()->Find(name);
        if (!member) return false;
        // The getter receives the owning pointer and also the address adjusted to the class that
        // declared the table, which may be a base of the boxed class.
        value = member->Get(object_, type_->ToMembersOwner(object_.get()));
        return true;
    }
    if (const BindableObject* bindable = Bindable()) {
        const BindableProperty* property = BindableProperty::Find(*bindable, name);
        if (!property) return false;
        value = bindable->GetValue(*property);
        return true;
    }
    return false;
}

bool Value::TrySetMember(std::string_view name, const Value& value) const {
    // A value box is shared by its copies: it never changes.
    if (!type_ || !type_->IsObject) return false;
    if (type_->Members) {
        const auto* member = type_->Members()->Find(name);
        // Set is empty for a read-only member, and calling an empty std::function would throw, so
        // it is tested first.
        return member && member->Set && member->Set(type_->ToMembersOwner(object_.get()), value);
    }
    if (BindableObject* bindable = Bindable()) {
        const BindableProperty* property = BindableProperty::Find(*bindable, name);
        if (!property) return false;
        // Conversion comes before the write, so a value that does not fit leaves the property as
        // it was.
        auto converted = property->Convert(value, *bindable);
        if (!converted) return false;
        bindable->SetValueFromPlatform(*property, *converted);
        return true;
    }
    return false;
}

const std::type_info* Value::MemberType(std::string_view name) const {
    if (!type_) return nullptr;
    if (type_->Members) {
        const auto* member = type_->Members()->Find(name);
        return member ? member->Type : nullptr;
    }
    if (const BindableObject* bindable = Bindable()) {
        const BindableProperty* property = BindableProperty::Find(*bindable, name);
        return property ? &property->ReturnType() : nullptr;
    }
    return nullptr;
}

Subscription Value::SubscribePropertyChanged(std::function<void(const core::PropertyChangedEventArgs&)> handler) const {
    core::INotifyPropertyChanged* notifier = Notifier();
    if (!notifier) return {};
    const auto token = notifier->PropertyChanged.Add(
        [handler = std::move(handler)](core::INotifyPropertyChanged&, const core::PropertyChangedEventArgs& args) {
            handler(args);
        });
    // The weak pointer lets the object die while subscribed; ending the subscription afterwards
    // skips the raw notifier pointer.
    return Subscription([weak = std::weak_ptr<void>(object_), notifier, token] {
        if (weak.lock()) notifier->PropertyChanged.Remove(token);
    });
}

std::vector<Value> Value::Items() const {
    std::vector<Value> items;
    if (IsEnumerable()) type_->Enumerate(object_.get(), items);
    return items;
}

Subscription Value::SubscribeCollectionChanged(std::function<void(const CollectionChange&)> handler) const {
    if (!type_ || !type_->SubscribeCollection) return {};
    return type_->SubscribeCollection(object_, std::move(handler));
}

bool operator==(const Value& a, const Value& b) {
    // With at least one side null, the pointers match just when both are.
    if (!a.type_ || !b.type_) return a.type_ == b.type_;
    if (a.type_->IsObject != b.type_->IsObject) return false;
    // Identity yields the address of the complete object for polymorphic classes, so one object
    // boxed as its base and as its derived class still compares equal.
    if (a.type_->IsObject) return a.type_->Identity(a.object_.get()) == b.type_->Identity(b.object_.get());
    // No number conversion happens here: an int 1 and a double 1.0 are different values.
    if (*a.type_->Type != *b.type_->Type) return false;
    // Copies share one box and are equal without asking the type. A copied NaN thus equals its
    // source, while two separately boxed NaNs do not, and a type without an equality operator is
    // equal just to its own copies.
    if (a.object_ == b.object_) return true;
    return a.type_->Equal && a.type_->Equal(a.object_.get(), b.object_.get());
}

} // namespace platform::forms
