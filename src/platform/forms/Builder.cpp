/*
 * Does the non-template work of building an element tree: it sets one property from a value, a
 * binding or a resource key, and turns row and column lists into functions that Make calls on the
 * grid.
 */
#include "platform/forms/Builder.h"

#include "platform/forms/LayoutTypes.h"

#include <optional>
#include <vector>

namespace platform::forms::build {
namespace {

std::vector<GridLength> GridLengths(std::string_view lengths) {
    auto parsed = ParseGridLengths(lengths);
    if (!parsed) throw core::ArgumentException("Malformed grid lengths '" + std::string(lengths) + "'", "lengths");
    return std::move(*parsed);
}

} // namespace

void Prop::ApplyTo(Element& element) const {
    // A name is looked up for the element at hand, so one Prop can reach different properties on
    // different kinds of element. Find knows no attached properties; those need the property
    // object.
    const BindableProperty* property = property_ ? property_ : BindableProperty::Find(element, name_);
    if (!property)
        throw core::ArgumentException(std::string(element.Kind().Name()) + " has no property '" + std::string(name_) + "'",
                                      "name");
    if (const auto* value = std::get_if<Value>(&content_)) element.SetValue(*property, *value);
    else if (const auto* binding = std::get_if<Binding>(&content_)) element.SetBinding(*property, *binding);
    else element.SetDynamicResource(*property, std::get<DynamicResource>(content_).Key);
}

std::function<void(Grid&)> Rows(std::string_view lengths) {
    // The list is parsed here, not when the grid is built, so a malformed one throws at once and
    // the closure does not depend on the caller's text. The rows are added to those already there:
    // "Auto,*" on a grid with one row makes three.
    return [rows = GridLengths(lengths)](Grid& grid) {
        std::vector<RowDefinition> definitions = grid.RowDefinitions();
        for (const GridLength& height : rows) definitions.push_back({height});
        grid.SetRowDefinitions(std::move(definitions));
    };
}

std::function<void(Grid&)> Columns(std::string_view lengths) {
    return [columns = GridLengths(lengths)](Grid& grid) {
        std::vector<ColumnDefinition> definitions = grid.ColumnDefinitions();
        for (const GridLength& width : columns) definitions.push_back({width});
        grid.SetColumnDefinitions(std::move(definitions));
    };
}

namespace detail {

void ThrowSecondContent(const Element& parent) {
    throw core::InvalidOperationException(std::string(parent.Kind().Name()) + " holds one view; it has one already");
}

} // namespace detail

} // namespace platform::forms::build
