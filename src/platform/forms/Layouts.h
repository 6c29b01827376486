#pragma once

#include "platform/forms/ElementCollection.h"
#include "platform/forms/Enums.h"
#include "platform/forms/LayoutTypes.h"
#include "platform/forms/TextElements.h"
#include "platform/forms/VisualElement.h"

#include <memory>
#include <vector>

namespace platform::forms {

// A view that holds other views. Nothing is measured or arranged: the
// properties are stored for whoever draws or inspects the tree.
class Layout : public View, public WithPadding<Layout> {
public:
    KELO_ELEMENT_KIND(Layout, View)

    KELO_BINDABLE_PROPERTY(bool, IsClippedToBounds)

protected:
    // For content properties: the old content is released, the new one adopted.
    static void OnContentChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    // Appends the view a content property holds, if any.
    void AppendContent(const BindableProperty& property, std::vector<Element*>& children) const;
};

// Holds one view.
class ContentView : public Layout {
public:
    KELO_ELEMENT_KIND(ContentView, Layout)

    KELO_BINDABLE_PROPERTY(std::shared_ptr<View>, Content)

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;
};

// A content view with a border, rounded corners and a shadow.
class Frame : public ContentView {
public:
    KELO_ELEMENT_KIND(Frame, ContentView)

    KELO_BINDABLE_PROPERTY(core::Color, BorderColor)
    KELO_BINDABLE_PROPERTY(double, CornerRadius)
    KELO_BINDABLE_PROPERTY(bool, HasShadow)
};

class ScrollView : public Layout {
public:
    KELO_ELEMENT_KIND(ScrollView, Layout)

    KELO_BINDABLE_PROPERTY(std::shared_ptr<View>, Content)
    KELO_BINDABLE_PROPERTY(ScrollOrientation, Orientation)
    // How far the content is scrolled; set by the platform as the user scrolls.
    KELO_BINDABLE_PROPERTY(double, ScrollX)
    KELO_BINDABLE_PROPERTY(double, ScrollY)

    void SetScrolledPosition(double x, double y);

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;
};

// A layout whose children are views, in order; later children lie on top
// of earlier ones where they overlap.
class MultiChildLayout : public Layout {
public:
    KELO_ELEMENT_KIND(MultiChildLayout, Layout)

    MultiChildLayout();

    ElementCollection<View>& Children() noexcept { return children_; }
    const ElementCollection<View>& Children() const noexcept { return children_; }

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    ElementCollection<View> children_;
};

class StackLayout : public MultiChildLayout {
public:
    KELO_ELEMENT_KIND(StackLayout, MultiChildLayout)

    KELO_BINDABLE_PROPERTY(StackOrientation, Orientation)
    KELO_BINDABLE_PROPERTY(double, Spacing)
};

struct RowDefinition {
    GridLength Height = GridLength::Star();
    friend bool operator==(const RowDefinition&, const RowDefinition&) = default;
};

struct ColumnDefinition {
    GridLength Width = GridLength::Star();
    friend bool operator==(const ColumnDefinition&, const ColumnDefinition&) = default;
};

// Children are placed in cells through the attached Row, Column, RowSpan
// and ColumnSpan properties; several may share a cell.
class Grid : public MultiChildLayout {
public:
    KELO_ELEMENT_KIND(Grid, MultiChildLayout)

    KELO_BINDABLE_PROPERTY(double, RowSpacing)
    KELO_BINDABLE_PROPERTY(double, ColumnSpacing)

    static const BindableProperty RowProperty;
    static const BindableProperty ColumnProperty;
    static const BindableProperty RowSpanProperty;
    static const BindableProperty ColumnSpanProperty;
    static int GetRow(const BindableObject& view) { return view.GetValue<int>(RowProperty); }
    static void SetRow(BindableObject& view, int row) { view.SetValue(RowProperty, row); }
    static int GetColumn(const BindableObject& view) { return view.GetValue<int>(ColumnProperty); }
    static void SetColumn(BindableObject& view, int column) { view.SetValue(ColumnProperty, column); }
    static int GetRowSpan(const BindableObject& view) { return view.GetValue<int>(RowSpanProperty); }
    static void SetRowSpan(BindableObject& view, int span) { view.SetValue(RowSpanProperty, span); }
    static int GetColumnSpan(const BindableObject& view) { return view.GetValue<int>(ColumnSpanProperty); }
    static void SetColumnSpan(BindableObject& view, int span) { view.SetValue(ColumnSpanProperty, span); }

    const std::vector<RowDefinition>& RowDefinitions() const noexcept { return rows_; }
    void SetRowDefinitions(std::vector<RowDefinition> rows) { ChangeField(rows_, std::move(rows), "RowDefinitions"); }
    const std::vector<ColumnDefinition>& ColumnDefinitions() const noexcept { return columns_; }
    void SetColumnDefinitions(std::vector<ColumnDefinition> columns) {
        ChangeField(columns_, std::move(columns), "ColumnDefinitions");
    }

private:
    std::vector<RowDefinition> rows_;
    std::vector<ColumnDefinition> columns_;
};

// Places children by bounds and flags; the two attached properties are also
// carried by views inside other layouts, where they mean nothing.
class AbsoluteLayout : public MultiChildLayout {
public:
    KELO_ELEMENT_KIND(AbsoluteLayout, MultiChildLayout)

    static const BindableProperty LayoutBoundsProperty;
    static const BindableProperty LayoutFlagsProperty;
    static Rectangle GetLayoutBounds(const BindableObject& view) { return view.GetValue<Rectangle>(LayoutBoundsProperty); }
    static void SetLayoutBounds(BindableObject& view, const Rectangle& bounds) { view.SetValue(LayoutBoundsProperty, bounds); }
    static AbsoluteLayoutFlags GetLayoutFlags(const BindableObject& view) {
        return view.GetValue<AbsoluteLayoutFlags>(LayoutFlagsProperty);
    }
    static void SetLayoutFlags(BindableObject& view, AbsoluteLayoutFlags flags) { view.SetValue(LayoutFlagsProperty, flags); }
};

} // namespace platform::forms
