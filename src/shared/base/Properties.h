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
//
// View models list their bound members the same way, with six callbacks:
//
//     #define KELO_EXPENSE_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND)
//         NOTIFYING(std::optional<std::string>, ErrorMessage)  (field, getter, notifying setter)
//         READONLY(std::string, AmountMessage) (the same, bound read-only: only code sets it)
//         COMPUTED(std::string, AmountText)    (getter and setter written in the source)
//         DERIVED(std::string, NameMessage)    (getter written in the source, bound read-only;
//                                               its changes raised by hand)
//         COLLECTION(ExpenseKindCollection, Kinds)  (the collection held, bound as itself)
//         COMMAND(SaveCommand)                 (its getter written in the source, with LazyCommand)
//
//     class ExpenseEditViewModel final : public ViewModelBase {
//         KELO_VIEW_MODEL(ExpenseEditViewModel, ViewModelBase, KELO_EXPENSE_EDIT_MEMBERS)
//     };
//     // in the source
//     KELO_DEFINE_VIEW_MODEL_MEMBERS(ExpenseEditViewModel, ViewModelBase, KELO_EXPENSE_EDIT_MEMBERS)
//
// The table includes the base's. Names::X is the name of member X, for the
// changes a class raises by hand (OnPropertyChanged(Names::AmountText));
// a class's Names include its base's. A member written by hand (an override
// of an interface's property) joins the table through KELO_VIEW_MODEL_TABLE
// in a BindableMembers of the class's own.

#include <string_view>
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

// The view-model forms (see the top of the file).

#define KELO_COMPUTED_PROPERTY(Type, Name) \
public:                                    \
    Type Name() const;                     \
    void Set##Name(Type value);

#define KELO_DERIVED_PROPERTY(Type, Name) \
public:                                   \
    Type Name() const;

#define KELO_COLLECTION_MEMBER(Type, Name)       \
public:                                          \
    Type& Name() { return Name##_; }             \
    const Type& Name() const { return Name##_; } \
                                                 \
private:                                         \
    Type Name##_;

#define KELO_COMMAND_MEMBER(Name) \
public:                           \
    const CommandPtr& Name();     \
                                  \
private:                          \
    CommandPtr Name##_;

#define KELO_MEMBER_NAME(Type, Name) static constexpr std::string_view Name = #Name;
#define KELO_COMMAND_NAME(Name) static constexpr std::string_view Name = #Name;

// In a view model: its members and their names, and the table bindings read.
#define KELO_VIEW_MODEL(Class, Base, List)                                                                 \
public:                                                                                                    \
    struct Names : Base::Names {                                                                           \
        List(KELO_MEMBER_NAME, KELO_MEMBER_NAME, KELO_MEMBER_NAME, KELO_MEMBER_NAME, KELO_MEMBER_NAME,     \
             KELO_COMMAND_NAME)                                                                            \
    };                                                                                                     \
    List(KELO_NOTIFYING_PROPERTY, KELO_NOTIFYING_PROPERTY, KELO_COMPUTED_PROPERTY, KELO_DERIVED_PROPERTY,  \
         KELO_COLLECTION_MEMBER, KELO_COMMAND_MEMBER)                                                      \
    KELO_DECLARE_MEMBER_TABLE(Class)

#define KELO_READONLY_MEMBER(Type, Name) .ReadOnly(#Name, &Self::Name)
#define KELO_COLLECTION_ENTRY(Type, Name) .ReadOnly(#Name, [](Self& self) -> Type& { return self.Name##_; })
#define KELO_COMMAND_ENTRY(Name) .ReadOnly(#Name, &Self::Name)

// The table of a view model's listed members with its base's, as an
// expression that more members can follow; needs `using Self = Class;`.
#define KELO_VIEW_MODEL_TABLE(Class, Base, List)                                                      \
    ::platform::forms::MemberTable<Class>().Include(Base::BindableMembers())                          \
        List(KELO_PROPERTY_MEMBER, KELO_READONLY_MEMBER, KELO_PROPERTY_MEMBER, KELO_READONLY_MEMBER,  \
             KELO_COLLECTION_ENTRY, KELO_COMMAND_ENTRY)

// In the source: the table of KELO_VIEW_MODEL.
#define KELO_DEFINE_VIEW_MODEL_MEMBERS(Class, Base, List)                     \
    const ::platform::forms::MemberTable<Class>& Class::BindableMembers() {   \
        using Self = Class;                                                   \
        static const auto members = KELO_VIEW_MODEL_TABLE(Class, Base, List); \
        return members;                                                       \
    }
