/*
 * Registers the properties of the layouts and keeps the element tree in line with their content. A
 * layout with a single content view adopts it through a shared change handler, while one with many
 * children leaves them to its collection; both then report what they hold when logical children
 * are collected. No positions are computed here.
 */
#include "platform/forms/Layouts.h"

#include "platform/forms/Colors.h"

namespace platform::forms {

using P = BindableProperty;

const P Layout::IsClippedToBoundsProperty = P::Create<bool, Layout>("IsClippedToBounds", false);

// The handler is shared with ScrollView, whose Content is a separate property.
const P ContentView::ContentProperty =
    P::Create<std::shared_ptr<View>, ContentView>("Content", nullptr, {.Changed = &Layout::OnContentChanged});

const P Frame::BorderColorProperty = P::Create<core::Color, Frame>("BorderColor", Colors::Default);
const P Frame::CornerRadiusProperty = P::Create<double, Frame>("CornerRadius", -1.0);
const P Frame::HasShadowProperty = P::Create<bool, Frame>("HasShadow", true);

const P ScrollView::ContentProperty =
    P::Create<std::shared_ptr<View>, ScrollView>("Content", nullptr, {.Changed = &Layout::OnContentChanged});
const P ScrollView::OrientationProperty =
    P::Create<ScrollOrientation, ScrollView>("Orientation", ScrollOrientation::Vertical);
const P ScrollView::ScrollXProperty = P::Create<double, ScrollView>("ScrollX", 0.0);
const P ScrollView::ScrollYProperty = P::Create<double, ScrollView>("ScrollY", 0.0);

const P StackLayout::OrientationProperty =
    P::Create<StackOrientation, StackLayout>("Orientation", StackOrientation::Vertical);
const P StackLayout::SpacingProperty = P::Create<double, StackLayout>("Spacing", 6.0);

const P Grid::RowSpacingProperty = P::Create<double, Grid>("RowSpacing", 6.0);
const P Grid::ColumnSpacingProperty = P::Create<double, Grid>("ColumnSpacing", 6.0);
// Attached properties are stored on the child, not on the grid. A view that sets none of them
// reads as row 0, column 0, spanning one cell each way.
const P Grid::RowProperty = P::CreateAttached<int, Grid>("Row", 0);
const P Grid::ColumnProperty = P::CreateAttached<int, Grid>("Column", 0);
const P Grid::RowSpanProperty = P::CreateAttached<int, Grid>("RowSpan", 1);
const P Grid::ColumnSpanProperty = P::CreateAttached<int, Grid>("ColumnSpan", 1);

const P AbsoluteLayout::LayoutBoundsProperty = P::CreateAttached<Rectangle, AbsoluteLayout>("LayoutBounds", Rectangle());
const P AbsoluteLayout::LayoutFlagsProperty =
    P::CreateAttached<AbsoluteLayoutFlags, AbsoluteLayout>("LayoutFlags", AbsoluteLayoutFlags::None);

// Works on the owner as a plain Element, so any layout's content property can use it. The old view
// is released first, and only if this owner is still its parent; a view that has moved elsewhere
// is left alone. Null on either side skips that half.
void Layout::OnContentChanged(BindableObject& object, const Value& oldValue, const Value& newValue) {
    auto& owner = static_cast<Element&>(object);
    if (const auto old = oldValue.As<std::shared_ptr<View>>(); old && old->RealParent() == &owner) old->SetParent(nullptr);
    if (const auto content = newValue.As<std::shared_ptr<View>>()) content->SetParent(&owner);
}

// The pointer added is not owning: the property's value keeps the view alive.
void Layout::AppendContent(const BindableProperty& property, std::vector<Element*>& children) const {
    if (const auto content = GetValue<std::shared_ptr<View>>(property)) children.push_back(content.get());
}

void ContentView::CollectLogicalChildren(std::vector<Element*>& children) const {
    Layout::CollectLogicalChildren(children);
    AppendContent(ContentProperty, children);
}

// ScrollX is written before ScrollY, so code that reacts to the first may still read the old
// second.
void ScrollView::SetScrolledPosition(double x, double y) {
    SetValueFromPlatform(ScrollXProperty, x);
    SetValueFromPlatform(ScrollYProperty, y);
}

void ScrollView::CollectLogicalChildren(std::vector<Element*>& children) const {
    Layout::CollectLogicalChildren(children);
    AppendContent(ContentProperty, children);
}

// The collection is given the layout itself as the owner of its views.
MultiChildLayout::MultiChildLayout() : children_(*this) {}

// What the base class reports comes first, then the views in collection order.
void MultiChildLayout::CollectLogicalChildren(std::vector<Element*>& children) const {
    Layout::CollectLogicalChildren(children);
    children_.AppendTo(children);
}

} // namespace platform::forms
