#pragma once

#include "platform/core/Errors.h"
#include "platform/forms/Binding.h"
#include "platform/forms/BindableProperty.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Element.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Value.h"

#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

// Builds element trees in code the way markup reads: each element with its
// properties and bindings at construction, its children as nested calls.
//
//     using namespace platform::forms::build;
//     SetContent(Make<StackLayout>({{"Padding", "16"}, {"Spacing", 8.0}},
//         Make<Label>({{"Text", Bind("VehicleName")}, {"FontSize", "Large"}}),
//         Make<Entry>({{"Text", Bind("Amount")}, {"Keyboard", Keyboard::Numeric}}, Id("amount")),
//         Make<Grid>({}, Columns("*,Auto"),
//             Make<Label>({{"Text", "Date"}}),
//             Make<DatePicker>({{Grid::ColumnProperty, 1}, {"Date", Bind("Date")}}))));
//
// Properties named by text are the element's own (what markup names
// without a prefix); a property object names any property, attached ones
// too. Values convert as SetValue converts them ("Large" for a font size,
// "#FF0000" for a colour). A name the element does not have, a value that
// does not convert, and a second content for a one-view container are
// ArgumentException or InvalidOperationException while the tree is built.
namespace platform::forms::build {

// A dynamic resource where a property value is expected.
struct DynamicResource {
    std::string Key;
};

// A one-way (or the property's default mode) binding on a path.
inline Binding Bind(std::string path) {
    return Binding{.Path = std::move(path)};
}

// A two-way binding on a path: an input that writes back what is typed.
inline Binding BindTwoWay(std::string path) {
    return Binding{.Path = std::move(path), .Mode = BindingMode::TwoWay};
}

// One property at construction: its value, a binding or a dynamic resource.
class Prop {
public:
    template <class V>
    Prop(std::string_view name, V&& value) : name_(name), content_(ContentOf(std::forward<V>(value))) {}
    template <class V>
    Prop(const BindableProperty& property, V&& value) : property_(&property), content_(ContentOf(std::forward<V>(value))) {}

    // ArgumentException for a name the element has no property of, or a
    // value that does not convert.
    void ApplyTo(Element& element) const;

private:
    using Content = std::variant<Value, Binding, DynamicResource>;

    template <class V>
    static Content ContentOf(V&& value) {
        using D = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<D, Binding> || std::is_same_v<D, DynamicResource>) return Content(std::forward<V>(value));
        else return Content(std::in_place_type<Value>, std::forward<V>(value));
    }

    std::string_view name_;
    const BindableProperty* property_ = nullptr;
    Content content_;
};

// Keeps the built element in a variable of the page (markup's x:Name).
// A constructor, not an aggregate: clang does not yet build aggregates from
// parentheses.
template <class T>
struct Ref {
    explicit Ref(std::shared_ptr<T>& target) : Target(target) {}
    std::shared_ptr<T>& Target;
};

// The automation id, by which tests and the browser find the element.
inline auto Id(std::string automationId) {
    return [automationId = std::move(automationId)](Element& element) { element.SetAutomationId(automationId); };
}

// A grid's rows and columns as markup writes them ("Auto,*,40").
// ArgumentException for a malformed list.
std::function<void(Grid&)> Rows(std::string_view lengths);
std::function<void(Grid&)> Columns(std::string_view lengths);

// A template that builds its content with the function (a row's cell).
template <class F>
std::shared_ptr<DataTemplate> Template(F build) {
    return std::make_shared<DataTemplate>(std::move(build));
}

namespace detail {

[[noreturn]] void ThrowSecondContent(const Element& parent);

// Puts the child where the parent keeps children of its kind: the items
// of a layout or tabbed page, the content of a one-view container, a
// cell's view, a page's toolbar, a cell's context actions, a view's
// gestures, a table's sections and a section's cells.
template <class Parent, class Child>
void Adopt(Parent& parent, std::shared_ptr<Child> child) {
    if constexpr (requires { parent.Children().Add(child); }) {
        parent.Children().Add(std::move(child));
    } else if constexpr (requires { parent.SetContent(child); }) {
        if (parent.Content()) ThrowSecondContent(parent);
        parent.SetContent(std::move(child));
    } else if constexpr (requires { parent.SetView(child); }) {
        if (parent.View()) ThrowSecondContent(parent);
        parent.SetView(std::move(child));
    } else if constexpr (requires { parent.ToolbarItems().Add(child); }) {
        parent.ToolbarItems().Add(std::move(child));
    } else if constexpr (requires { parent.ContextActions().Add(child); }) {
        parent.ContextActions().Add(std::move(child));
    } else if constexpr (requires { parent.GestureRecognizers().Add(child); }) {
        parent.GestureRecognizers().Add(std::move(child));
    } else if constexpr (requires { parent.Root().Add(child); }) {
        parent.Root().Add(std::move(child));
    } else if constexpr (requires { parent.Add(child); }) {
        parent.Add(std::move(child));
    } else {
        static_assert(!sizeof(Child), "the parent has no place for a child of this kind");
    }
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T, class Part>
void Apply(const std::shared_ptr<T>& element, Part&& part) {
    using D = std::remove_cvref_t<Part>;
    if constexpr (IsRef<D>::value) {
        part.Target = element;
    } else if constexpr (IsSharedPtrV<D>) {
        Adopt(*element, std::forward<Part>(part));
    } else {
        static_assert(std::is_invocable_v<Part&, T&>, "a part is a child, a Ref or a function of the element");
        std::invoke(part, *element);
    }
}

} // namespace detail

// A new T with the properties (in order), then the parts in order: child
// elements, Ref, and functions of the element (Id, Rows, event handlers).
template <class T, class... Parts>
std::shared_ptr<T> Make(std::initializer_list<Prop> properties, Parts&&... parts) {
    auto element = std::make_shared<T>();
    for (const Prop& property : properties) property.ApplyTo(*element);
    (detail::Apply(element, std::forward<Parts>(parts)), ...);
    return element;
}

} // namespace platform::forms::build
