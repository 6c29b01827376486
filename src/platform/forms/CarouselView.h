#pragma once

#include "platform/core/Color.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/Value.h"
#include "platform/forms/VisualElement.h"

#include <memory>
#include <vector>

namespace platform::forms {

enum class ItemsLayoutOrientation { Vertical, Horizontal };

// Shows the items of ItemsSource one at a time, each through a view that
// ItemTemplate makes with the item as its binding context; the person
// swipes from one to the next. The views follow a source that reports its
// changes. Position, the index of the item on screen, is two-way by
// default. A position past the items is kept for items still to come;
// when items go, a position past the last moves to the last.
class CarouselView : public View {
public:
    KELO_ELEMENT_KIND(CarouselView, View)

    CarouselView();

    KELO_BINDABLE_PROPERTY(Value, ItemsSource)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<DataTemplate>, ItemTemplate)
    KELO_BINDABLE_PROPERTY(int, Position)
    KELO_BINDABLE_PROPERTY(ItemsLayoutOrientation, Orientation)
    // The space between two items.
    KELO_BINDABLE_PROPERTY(double, ItemSpacing)
    // The row of dots, one per item, that marks the item on screen.
    KELO_BINDABLE_PROPERTY(bool, ShowIndicators)
    KELO_BINDABLE_PROPERTY(core::Color, IndicatorColor)
    // The buttons to the previous and the next item.
    KELO_BINDABLE_PROPERTY(bool, ShowArrows)

    // One view per item, in order.
    const ElementCollection<View>& ItemViews() const noexcept { return views_; }
    // The view of the item on screen, or null.
    View* CurrentView() const;

    // The person swiped to the item. ArgumentOutOfRangeException past the items.
    void ScrollTo(int position);

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    static void OnItemsSourceChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    static void OnItemTemplateChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    void Rebuild();

    ElementCollection<View> views_;
    Subscription collectionWatch_;
};

} // namespace platform::forms
