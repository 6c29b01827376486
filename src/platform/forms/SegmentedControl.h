#pragma once

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/forms/TextElements.h"
#include "platform/forms/Value.h"
#include "platform/forms/VisualElement.h"

#include <optional>
#include <vector>

namespace platform::forms {

// Where the mark of the selected segment shows.
enum class SelectionIndicatorPosition { Fill = 0, Bottom = 1 };

// The mark of the selected segment: a line of the thickness along the
// position's edge, or the whole segment, with rounded corners.
struct SelectionIndicatorSettings {
    double StrokeThickness = 2;
    double CornerRadius = 0;
    SelectionIndicatorPosition Position = SelectionIndicatorPosition::Fill;

    bool operator==(const SelectionIndicatorSettings&) const = default;
};

struct SegmentSelectionChangedEventArgs {
    int OldIndex;
    int NewIndex;
};

// A row of segments, one per item of ItemsSource, of which one is
// selected. SelectedIndex is two-way by default; an index outside the items
// selects nothing and is kept, so an index set before the items come
// selects its segment once they do.
//
// SelectionChanged reports the person's choice (SelectSegment), after the
// new index reached a two-way binding's source; a change of SelectedIndex
// from code moves the selection without raising it.
class SegmentedControl : public View, public WithTextColor<SegmentedControl>, public WithFont<SegmentedControl> {
public:
    KELO_ELEMENT_KIND(SegmentedControl, View)

    KELO_BINDABLE_PROPERTY(Value, ItemsSource)
    KELO_BINDABLE_PROPERTY(int, SelectedIndex)
    // -1: as the segment's text needs.
    KELO_BINDABLE_PROPERTY(double, SegmentHeight)
    KELO_BINDABLE_PROPERTY(double, SegmentWidth)
    KELO_BINDABLE_PROPERTY(core::Color, BorderColor)
    KELO_BINDABLE_PROPERTY(core::Color, SelectionColor)
    KELO_BINDABLE_PROPERTY(forms::SelectionIndicatorSettings, SelectionIndicatorSettings)

    // How many segments show at once, the others being reached by
    // scrolling the row; nothing: all of them.
    static const BindableProperty VisibleSegmentsCountProperty;
    std::optional<int> VisibleSegmentsCount() const;
    void SetVisibleSegmentsCount(std::optional<int> count);

    core::Event<SegmentedControl& /*sender*/, const SegmentSelectionChangedEventArgs&> SelectionChanged;

    // The items the segments show, in order.
    std::vector<Value> Items() const { return ItemsSource().Items(); }

    // The person chose the segment: nothing happens for the selected one.
    // ArgumentOutOfRangeException past the segments.
    void SelectSegment(int index);

private:
    static void OnItemsSourceChanged(BindableObject& object, const Value& oldValue, const Value& newValue);

    // Raises a change of "Items" when the source collection changes.
    Subscription collectionWatch_;
};

} // namespace platform::forms
