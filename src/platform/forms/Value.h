#pragma once

#include "platform/core/CollectionChanged.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Subscription.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform::core {
class DateTime;
}

namespace platform::forms {

class BindableObject;
class ICommand;
class IValueConverter;
class MemberTableBase;
class Value;

// What a bound collection did.
using CollectionChangeAction = core::NotifyCollectionChangedAction;

// One change of a bound collection with its items boxed.
using CollectionChange = core::NotifyCollectionChangedEventArgs<Value>;

namespace detail {

// A boxed arithmetic or enumeration value, for conversions between number types.
struct Number {
    bool IsInteger = false;
    long long Integer = 0;
    double Floating = 0;
};

// The polymorphic bases through which an object box can be handed out as a
// pointer to another class than the one it was boxed as: models and
// elements (change notification), commands and value converters.
enum RootIndex : std::size_t { NotifierRoot, CommandRoot, ConverterRoot, RootCount };
using RootCast = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

// What a box knows about the type it holds; one per boxed type and kind.
struct TypeInfo {
    const std::type_info* Type = nullptr;
    bool IsObject = false; // boxed from a shared_ptr: compared by identity
    bool (*Equal)(const void*, const void*) = nullptr;
    const void* (*Identity)(const void*) = nullptr;
    std::optional<std::string> (*ToText)(const void*) = nullptr;
    std::optional<Number> (*ToNumber)(const void*) = nullptr;
    std::array<RootCast, RootCount> Roots{};
    const MemberTableBase* (*Members)() = nullptr;
    void* (*ToMembersOwner)(void*) = nullptr;
    void (*Enumerate)(const void*, std::vector<Value>&) = nullptr;
    Subscription (*SubscribeCollection)(const std::shared_ptr<void>&,
                                        std::function<void(const CollectionChange&)>) = nullptr;
};

template <class T, bool IsObject>
const TypeInfo& InfoOf();

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

[[noreturn]] void ThrowInvalidCast(const std::string& from, const std::type_info& to);
std::string Demangle(const std::type_info& type);
std::string FormatFloating(double value);
std::string FormatDateTime(const core::DateTime& value);

} // namespace detail

template <class T>
inline constexpr bool IsSharedPtrV = detail::IsSharedPtr<std::remove_cvref_t<T>>::value;
template <class T>
inline constexpr bool IsOptionalV = detail::IsOptional<std::remove_cvref_t<T>>::value;

// A boxed value of any type, or nothing (null): what bindable properties,
// binding contexts, resources and converters pass around.
//
// Values (numbers, texts, colours, ...) are copied into an immutable box that
// copies of the Value share. Objects are boxed from a shared_ptr and keep
// their identity: two boxes of one object are equal, and the box keeps the
// object alive. An empty shared_ptr and an empty optional box as null; an
// engaged optional boxes as its value. Observable objects must be boxed
// through a shared_ptr, never copied into a box.
//
// An object box reaches the object's properties by name for bindings: those a
// class registers in its static BindableMembers() table (see MemberTable.h),
// or the bindable properties of an element.
class Value {
public:
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}

    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, Value>)
    Value(T&& value) {
        Assign(std::forward<T>(value));
    }

    bool IsNull() const noexcept { return type_ == nullptr; }
    // typeid(void) for null.
    const std::type_info& Type() const noexcept { return type_ ? *type_->Type : typeid(void); }
    // The held type's name, for messages; "null" for null.
    std::string TypeName() const;

    // The held value when it is exactly a T (value boxes only); else null.
    template <class T>
    const T* TryGet() const noexcept {
        if (!type_ || type_->IsObject || *type_->Type != typeid(T)) return nullptr;
        return static_cast<const T*>(object_.get());
    }

    // The held object as a U: the boxed class itself, or a class related to it
    // through one of the polymorphic roots. Null when the box holds something else.
    template <class U>
    std::shared_ptr<U> AsPointer() const;

    // Whether As<T> would succeed.
    template <class T>
    bool Is() const {
        if constexpr (std::is_same_v<T, Value>) return true;
        else if constexpr (IsSharedPtrV<T>) return IsNull() || AsPointer<typename T::element_type>() != nullptr;
        else return TryGet<T>() != nullptr;
    }

    // The held value as exactly a T; a shared_ptr for objects (empty for
    // null). InvalidCastException for anything else.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, Value>) {
            return *this;
        } else if constexpr (IsSharedPtrV<T>) {
            if (IsNull()) return nullptr;
            if (auto pointer = AsPointer<typename T::element_type>()) return pointer;
        } else if (const T* value = TryGet<T>()) {
            return *value;
        }
        detail::ThrowInvalidCast(TypeName(), typeid(T));
    }

    // The invariant text form of texts, numbers, booleans, enumerations (their
    // number), decimals, keys and dates; nothing for other values and objects.
    std::optional<std::string> ToText() const { return type_ && type_->ToText ? type_->ToText(object_.get()) : std::nullopt; }
    // Numbers and enumerations as a number; nothing for anything else.
    std::optional<detail::Number> ToNumber() const {
        return type_ && type_->ToNumber ? type_->ToNumber(object_.get()) : std::nullopt;
    }

    // Members by name, as bindings reach them. TryGetMember is false when the
    // box has no member of that name; TrySetMember also when the member is
    // read-only, the box holds a value rather than an object, or the value
    // does not convert to the member's type (the member then stays unchanged).
    bool TryGetMember(std::string_view name, Value& value) const;
    bool TrySetMember(std::string_view name, const Value& value) const;
    // The member's type, or null when unknown.
    const std::type_info* MemberType(std::string_view name) const;

    // The change notification of the held object, if it has one.
    core::INotifyPropertyChanged* Notifier() const;
    // The held element, if the box holds one.
    BindableObject* Bindable() const;
    // Subscribes to the held object's PropertyChanged; an inactive
    // subscription when it has none.
    Subscription SubscribePropertyChanged(std::function<void(const core::PropertyChangedEventArgs&)> handler) const;

    // Whether the held value is a sequence (a list, or a collection object);
    // texts are not.
    bool IsEnumerable() const noexcept { return type_ && type_->Enumerate; }
    // The items of a sequence, boxed; empty for anything else.
    std::vector<Value> Items() const;
    // Follows the changes of a collection object that reports them; an
    // inactive subscription for anything else.
    Subscription SubscribeCollectionChanged(std::function<void(const CollectionChange&)> handler) const;

    // Null equals null; objects are equal when they are the same object;
    // values when they have the same type and compare equal.
    friend bool operator==(const Value& a, const Value& b);

private:
    template <class T>
    void Assign(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            // stays null
        } else if constexpr (std::is_array_v<std::remove_reference_t<T>>) {
            Assign(std::string(value));
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            if (value) Assign(std::string(value));
        } else if constexpr (std::is_same_v<D, std::string_view>) {
            Assign(std::string(value));
        } else if constexpr (detail::IsOptional<D>::value) {
            if (value) Assign(*std::forward<T>(value));
        } else if constexpr (detail::IsSharedPtr<D>::value) {
            using U = typename D::element_type;
            static_assert(!std::is_const_v<U>, "box objects through a shared_ptr to non-const");
            if (value) {
                object_ = std::forward<T>(value);
                type_ = &detail::InfoOf<U, true>();
            }
        } else {
            static_assert(!std::is_base_of_v<core::INotifyPropertyChanged, D>,
                          "box observable objects through a shared_ptr so that they keep their identity");
            object_ = std::make_shared<D>(std::forward<T>(value));
            type_ = &detail::InfoOf<D, false>();
        }
    }

    std::shared_ptr<void> object_;
    const detail::TypeInfo* type_ = nullptr;
};

// The table through which a class hands its properties to bindings by name;
// built with MemberTable<T> (MemberTable.h).
class MemberTableBase {
public:
    struct Member {
        std::string Name;
        const std::type_info* Type = nullptr;
        // owner keeps the object alive; object points at the table's class.
        std::function<Value(const std::shared_ptr<void>& owner, void* object)> Get;
        // Empty for a read-only member; false when the value does not convert.
        std::function<bool(void* object, const Value& value)> Set;
    };

    // The member of that name; a later entry (a derived class's) hides an earlier one.
    const Member* Find(std::string_view name) const {
        for (auto it = members_.rbegin(); it != members_.rend(); ++it)
            if (it->Name == name) return &*it;
        return nullptr;
    }
    const std::vector<Member>& Members() const noexcept { return members_; }

protected:
    std::vector<Member> members_;
};

namespace detail {

template <class Root, class T>
constexpr RootCast RootCastOf() {
    if constexpr (!std::is_void_v<T> && std::is_base_of_v<Root, T>) {
        return [](const std::shared_ptr<void>& object) -> std::shared_ptr<void> {
            return std::static_pointer_cast<Root>(std::static_pointer_cast<T>(object));
        };
    } else {
        return nullptr;
    }
}

template <class Items>
std::vector<Value> BoxAll(const Items& items) {
    std::vector<Value> boxed;
    for (const auto& item : items) boxed.emplace_back(item);
    return boxed;
}

// Collections are recognised by shape: a CollectionChanged event whose
// arguments carry Action (a core::NotifyCollectionChangedAction), NewItems,
// OldItems and the two starting indexes.
template <class T>
concept ReportsCollectionChanges = requires(T& collection) { collection.CollectionChanged; };

template <class T>
Subscription SubscribeCollection(const std::shared_ptr<void>& object,
                                 std::function<void(const CollectionChange&)> handler) {
    T* collection = static_cast<T*>(object.get());
    const auto token = collection->CollectionChanged.Add([handler = std::move(handler)](auto&, const auto& args) {
        handler(CollectionChange{args.Action,
                                 BoxAll(args.NewItems), BoxAll(args.OldItems),
                                 static_cast<std::ptrdiff_t>(args.NewStartingIndex),
                                 static_cast<std::ptrdiff_t>(args.OldStartingIndex)});
    });
    return Subscription([weak = std::weak_ptr<void>(object), collection, token] {
        if (weak.lock()) collection->CollectionChanged.Remove(token);
    });
}

template <class T>
std::optional<std::string> TextOf(const void* pointer) {
    const T& value = *static_cast<const T*>(pointer);
    if constexpr (std::is_same_v<T, std::string>) return value;
    else if constexpr (std::is_same_v<T, bool>) return std::string(value ? "True" : "False");
    else if constexpr (std::is_integral_v<T>) return std::to_string(value);
    else if constexpr (std::is_floating_point_v<T>) return FormatFloating(static_cast<double>(value));
    else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_same_v<T, core::DateTime>) return FormatDateTime(value);
    else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) return value.ToString();
    else return std::nullopt;
}

template <class T>
std::optional<Number> NumberOf(const void* pointer) {
    const T& value = *static_cast<const T*>(pointer);
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) return Number{true, static_cast<long long>(value), 0};
    else if constexpr (std::is_floating_point_v<T>) return Number{false, 0, static_cast<double>(value)};
    else if constexpr (std::is_enum_v<T>) return Number{true, static_cast<long long>(value), 0};
    else return std::nullopt;
}

template <class T, bool IsObject>
TypeInfo MakeInfo() {
    TypeInfo info;
    info.Type = &typeid(T);
    info.IsObject = IsObject;
    if constexpr (IsObject) {
        info.Identity = [](const void* pointer) -> const void* {
            if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(static_cast<const T*>(pointer));
            else return pointer;
        };
        info.Roots[NotifierRoot] = RootCastOf<core::INotifyPropertyChanged, T>();
        info.Roots[CommandRoot] = RootCastOf<ICommand, T>();
        info.Roots[ConverterRoot] = RootCastOf<IValueConverter, T>();
        if constexpr (ReportsCollectionChanges<T>) info.SubscribeCollection = &SubscribeCollection<T>;
    } else {
        if constexpr (std::equality_comparable<T>) {
            info.Equal = [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); };
        }
        info.ToText = &TextOf<T>;
        info.ToNumber = &NumberOf<T>;
    }
    if constexpr (requires { T::BindableMembers(); }) {
        using Owner = typename std::remove_cvref_t<decltype(T::BindableMembers())>::Owner;
        info.Members = []() -> const MemberTableBase* { return &T::BindableMembers(); };
        info.ToMembersOwner = [](void* pointer) -> void* { return static_cast<Owner*>(static_cast<T*>(pointer)); };
    }
    if constexpr (!std::is_void_v<T> && !std::is_same_v<T, std::string> && std::ranges::input_range<const T>) {
        info.Enumerate = [](const void* pointer, std::vector<Value>& items) {
            for (const auto& item : *static_cast<const T*>(pointer)) items.emplace_back(item);
        };
    }
    return info;
}

template <class T, bool IsObject>
const TypeInfo& InfoOf() {
    static const TypeInfo info = MakeInfo<T, IsObject>();
    return info;
}

} // namespace detail

template <class U>
std::shared_ptr<U> Value::AsPointer() const {
    if (!type_ || !type_->IsObject) return nullptr;
    if constexpr (std::is_void_v<U>) {
        return object_;
    } else {
        if (*type_->Type == typeid(U)) return std::static_pointer_cast<U>(object_);
        std::shared_ptr<U> result;
        auto throughRoot = [&]<class Root>(detail::RootIndex index) {
            if constexpr (std::is_base_of_v<Root, U>) {
                if (!result && type_->Roots[index])
                    result = std::dynamic_pointer_cast<U>(std::static_pointer_cast<Root>(type_->Roots[index](object_)));
            }
        };
        throughRoot.template operator()<core::INotifyPropertyChanged>(detail::NotifierRoot);
        throughRoot.template operator()<ICommand>(detail::CommandRoot);
        throughRoot.template operator()<IValueConverter>(detail::ConverterRoot);
        return result;
    }
}

} // namespace platform::forms
