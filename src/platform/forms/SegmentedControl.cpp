/*
 * Defines the control's bindable properties, watches the items source for changes, and carries out
 * the person's choice of a segment. A new ItemsSource value moves the watch to that collection,
 * whose later changes surface as a change of "Items". SelectSegment checks the index against the
 * current items, stores it, and only then raises SelectionChanged.
 */
#include "platform/forms/SegmentedControl.h"

#include "platform/core/Errors.h"
#include "platform/forms/Colors.h"
#include "platform/forms/TypeConversion.h"

namespace platform::forms {

using P = BindableProperty;

const P SegmentedControl::ItemsSourceProperty =
    P::Create<Value, SegmentedControl>("ItemsSource", Value(), {.Changed = &SegmentedControl::OnItemsSourceChanged});
// The default of -1 lies outside any item list, so nothing is selected at first.
const P SegmentedControl::SelectedIndexProperty =
    P::Create<int, SegmentedControl>("SelectedIndex", -1, BindingMode::TwoWay);
const P SegmentedControl::SegmentHeightProperty = P::Create<double, SegmentedControl>("SegmentHeight", -1.0);
const P SegmentedControl::SegmentWidthProperty = P::Create<double, SegmentedControl>("SegmentWidth", -1.0);
const P SegmentedControl::BorderColorProperty = P::Create<core::Color, SegmentedControl>("BorderColor", Colors::Default);
const P SegmentedControl::SelectionColorProperty =
    P::Create<core::Color, SegmentedControl>("SelectionColor", Colors::Default);
const P SegmentedControl::SelectionIndicatorSettingsProperty =
    P::Create<forms::SelectionIndicatorSettings, SegmentedControl>("SelectionIndicatorSettings",
                                                                   forms::SelectionIndicatorSettings{});
const P SegmentedControl::VisibleSegmentsCountProperty =
    P::Create<std::optional<int>, SegmentedControl>("VisibleSegmentsCount", std::optional<int>());

std::optional<int> SegmentedControl::VisibleSegmentsCount() const {
    // The outer optional is the outcome of the conversion and the inner one is the property's
    // value; a failed conversion therefore reads as no limit.
    return ConvertValue<std::optional<int>>(GetValue(VisibleSegmentsCountProperty)).value_or(std::nullopt);
}

void SegmentedControl::SetVisibleSegmentsCount(std::optional<int> count) {
    SetValue(VisibleSegmentsCountProperty, count);
}

void SegmentedControl::OnItemsSourceChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& control = static_cast<SegmentedControl&>(object);
    // Assigning replaces the watch on the previous source. The handler refers to the control,
    // which owns the subscription.
    control.collectionWatch_ = newValue.SubscribeCollectionChanged([&control](const CollectionChange&) {
        // "Items" has no bindable property behind it, so both notifications are raised by hand.
        control.OnPropertyChanging("Items");
        control.OnPropertyChanged("Items");
    });
}

void SegmentedControl::SelectSegment(int index) {
    // With three items, 0 to 2 pass and 3 throws; with no items every index throws.
    if (index < 0 || static_cast<std::size_t>(index) >= Items().size())
        throw core::ArgumentOutOfRangeException("index");
    // Read before the write, because the event reports both: a first choice of segment 2 gives
    // OldIndex -1 and NewIndex 2.
    const int old = SelectedIndex();
    if (index == old) return;
    SetValueFromPlatform(SelectedIndexProperty, index);
    SelectionChanged.Invoke(*this, SegmentSelectionChangedEventArgs{old, index});
}

} // namespace platform::forms
