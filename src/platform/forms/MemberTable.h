#pragma once

#include "platform/core/PropertyChanged.h"
#include "platform/forms/TypeConversion.h"
#include "platform/forms/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform::forms {

// How a view model, a model or a list item hands its properties to bindings
// by name. The class declares one static function that returns its table:
//
//     // in the header
//     static const platform::forms::MemberTable<ExpenseViewModel>& BindableMembers();
//
//     // in the source
//     const platform::forms::MemberTable<ExpenseViewModel>& ExpenseViewModel::BindableMembers() {
//         static const auto members = platform::forms::MemberTable<ExpenseViewModel>()
//             .Include(ViewModelBase::BindableMembers())
//             .Property("Name", &ExpenseViewModel::Name, &ExpenseViewModel::SetName)
//             .ReadOnly("SaveCommand", &ExpenseViewModel::SaveCommand);
//         return members;
//     }
//
// A binding path step finds the member by name; the object's PropertyChanged
// for that name (or for the empty name) refreshes the bindings on it. The
// table is found through the static type the object is boxed as: box an
// object as its own class, or as a base class whose table covers what the
// bindings use. A derived class without a table of its own uses its base's.
//
// Getters are member functions or callables taking T&; their result is boxed.
// A getter that returns a reference to an observable object held inside T
// (a collection member) boxes that object with T's lifetime, so that it keeps
// its identity. Setters are member functions or callables taking (T&, value);
// the bound value is converted to the getter's type first, and a value that
// does not convert leaves the property unchanged.
template <class T>
class MemberTable : public MemberTableBase {
public:
    using Owner = T;

    template <class Getter>
    MemberTable&& ReadOnly(std::string name, Getter getter) && {
        members_.push_back(MakeMember(std::move(name), std::move(getter)));
        return std::move(*this);
    }

    template <class Getter, class Setter>
    MemberTable&& Property(std::string name, Getter getter, Setter setter) && {
        using Stored = std::remove_cvref_t<std::invoke_result_t<Getter&, T&>>;
        Member member = MakeMember(std::move(name), std::move(getter));
        member.Set = [setter = std::move(setter)](void* object, const Value& value) {
            auto converted = ConvertValue<Stored>(value);
            if (!converted) return false;
            std::invoke(setter, *static_cast<T*>(object), std::move(*converted));
            return true;
        };
        members_.push_back(std::move(member));
        return std::move(*this);
    }

    // Takes over the members of a base class's table.
    template <class Base>
    MemberTable&& Include(const MemberTable<Base>& base) && {
        static_assert(std::is_base_of_v<Base, T>, "Include takes the table of a base class");
        for (const auto& inherited : base.Members()) {
            Member member{inherited.Name, inherited.Type, {}, {}};
            member.Get = [get = inherited.Get](const std::shared_ptr<void>& owner, void* object) {
                return get(owner, static_cast<Base*>(static_cast<T*>(object)));
            };
            if (inherited.Set) {
                member.Set = [set = inherited.Set](void* object, const Value& value) {
                    return set(static_cast<Base*>(static_cast<T*>(object)), value);
                };
            }
            members_.push_back(std::move(member));
        }
        return std::move(*this);
    }

private:
    template <class Getter>
    static Member MakeMember(std::string name, Getter getter) {
        using Result = std::invoke_result_t<Getter&, T&>;
        using Stored = std::remove_cvref_t<Result>;
        Member member{std::move(name), &typeid(Stored), {}, {}};
        member.Get = [getter = std::move(getter)](const std::shared_ptr<void>& owner, void* object) mutable {
            T& target = *static_cast<T*>(object);
            if constexpr (std::is_lvalue_reference_v<Result> &&
                          std::is_base_of_v<core::INotifyPropertyChanged, Stored>) {
                // The box only hands the object to bindings and lists, which
                // subscribe to its notifications; that needs a non-const object.
                auto& held = const_cast<Stored&>(std::invoke(getter, target));
                return Value(std::shared_ptr<Stored>(owner, &held));
            } else {
                return Value(std::invoke(getter, target));
            }
        };
        return member;
    }
};

} // namespace platform::forms
