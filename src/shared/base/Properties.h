#pragma once

// Properties declared once. A class lists its properties in one X-macro that
// takes two callbacks, the first for plain and the second for notifying
// properties:
//
//     #define KELO_SHOP_MODEL_PROPERTIES(PLAIN, NOTIFYING)  (one entry a line)
//         PLAIN(int, ChangeKind)
//         NOTIFYING(std::optional<std::string>, Name)
//
//     class ShopModel : public ValidatableModelBase {
//     public:
//         KELO_PROPERTIES(ShopModel, KELO_SHOP_MODEL_PROPERTIES)
//     };
//
//     // in the source
//     KELO_DEFINE_MEMBERS(ShopModel, KELO_SHOP_MODEL_PROPERTIES)
//
// Each property gets its field, its getter X() and its setter SetX(v); a
// notifying setter raises the change of "X" through ObservableBase when the
// value differs, a plain one only stores. BindableMembers() hands every
// property to bindings under its own name.
//
// Plain data records keep public fields: KELO_FIELDS and KELO_DEFINE_FIELD_MEMBERS
// declare them from the same kind of list, the first callback then being a
// public field.

#include <type_traits>
#include <utility>

namespace platform::forms {
template <class T>
class MemberTable;
}

namespace kelo {

// What a getter returns: scalars by value, anything else by reference.
template <class T>
using PropertyResult = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

} // namespace kelo

#define KELO_PLAIN_PROPERTY(Type, Name)                                   \
public:                                                                   \
    ::kelo::PropertyResult<Type> Name() const { return Name##_; }         \
    void Set##Name(Type value) { Name##_ = std::move(value); }            \
                                                                          \
private:                                                                  \
    Type Name##_{};

#define KELO_NOTIFYING_PROPERTY(Type, Name)                                          \
public:                                                                              \
    ::kelo::PropertyResult<Type> Name() const { return Name##_; }                    \
    void Set##Name(Type value) { this->SetProperty(Name##_, std::move(value), #Name); } \
                                                                                     \
private:                                                                             \
    Type Name##_{};

#define KELO_PUBLIC_FIELD(Type, Name) Type Name{};

#define KELO_DECLARE_MEMBER_TABLE(Class) \
public:                                  \
    static const ::platform::forms::MemberTable<Class>& BindableMembers();

// In a class: the properties of the list and the table bindings read.
#define KELO_PROPERTIES(Class, List)                       \
    List(KELO_PLAIN_PROPERTY, KELO_NOTIFYING_PROPERTY)     \
    KELO_DECLARE_MEMBER_TABLE(Class)

// In a record: public fields (and notifying properties) and the table.
#define KELO_FIELDS(Class, List)                         \
    List(KELO_PUBLIC_FIELD, KELO_NOTIFYING_PROPERTY)     \
    KELO_DECLARE_MEMBER_TABLE(Class)

#define KELO_PROPERTY_MEMBER(Type, Name) .Property(#Name, &Self::Name, &Self::Set##Name)
#define KELO_FIELD_MEMBER(Type, Name)                                                \
    .Property(                                                                       \
        #Name, [](Self& self) -> const Type& { return self.Name; },                  \
        [](Self& self, Type value) { self.Name = std::move(value); })

#define KELO_MEMBER_TABLE_DEFINITION(Class, List, Plain)                            \
    const ::platform::forms::MemberTable<Class>& Class::BindableMembers() {         \
        using Self = Class;                                                         \
        static const auto members =                                                 \
            ::platform::forms::MemberTable<Class>() List(Plain, KELO_PROPERTY_MEMBER); \
        return members;                                                             \
    }

// In the source: the member tables of KELO_PROPERTIES and KELO_FIELDS.
#define KELO_DEFINE_MEMBERS(Class, List) KELO_MEMBER_TABLE_DEFINITION(Class, List, KELO_PROPERTY_MEMBER)
#define KELO_DEFINE_FIELD_MEMBERS(Class, List) KELO_MEMBER_TABLE_DEFINITION(Class, List, KELO_FIELD_MEMBER)
