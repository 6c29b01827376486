/*
 * Keeps one view per source item and makes the whole set anew when the source, the template or the
 * source's contents change. All three paths end in Rebuild, which reads the current property
 * values, so source and template may be set in either order. Position is only an index into these
 * views and may lie outside them; ScrollTo and Rebuild write it through SetValueFromPlatform.
 */
#include "platform/forms/CarouselView.h"

#include "platform/core/Errors.h"
#include "platform/forms/Colors.h"

namespace platform::forms {

using P = BindableProperty;

const P CarouselView::ItemsSourceProperty =
    P::Create<Value, CarouselView>("ItemsSource", Value(), {.Changed = &CarouselView::OnItemsSourceChanged});
const P CarouselView::ItemTemplateProperty = P::Create<std::shared_ptr<DataTemplate>, CarouselView>(
    "ItemTemplate", nullptr, {.Changed = &CarouselView::OnItemTemplateChanged});
const P CarouselView::PositionProperty = P::Create<int, CarouselView>("Position", 0, BindingMode::TwoWay);
const P CarouselView::OrientationProperty =
    P::Create<ItemsLayoutOrientation, CarouselView>("Orientation", ItemsLayoutOrientation::Horizontal);
const P CarouselView::ItemSpacingProperty = P::Create<double, CarouselView>("ItemSpacing", 0.0);
const P CarouselView::ShowIndicatorsProperty = P::Create<bool, CarouselView>("ShowIndicators", true);
const P CarouselView::IndicatorColorProperty = P::Create<core::Color, CarouselView>("IndicatorColor", Colors::Default);
const P CarouselView::ShowArrowsProperty = P::Create<bool, CarouselView>("ShowArrows", true);

CarouselView::CarouselView() : views_(*this) {}

View* CarouselView::CurrentView() const {
    const int position = Position();
    // The sign test comes before the cast, which would turn -1 into a huge unsigned number. A
    // position past the views is a legal state here, so it gives null and not an exception.
    if (position < 0 || static_cast<std::size_t>(position) >= views_.Count()) return nullptr;
    return views_[static_cast<std::size_t>(position)].get();
}

void CarouselView::ScrollTo(int position) {
    // An empty carousel has no valid position, so even 0 throws.
    if (position < 0 || static_cast<std::size_t>(position) >= views_.Count())
        throw core::ArgumentOutOfRangeException("position");
    SetValueFromPlatform(PositionProperty, position);
}

void CarouselView::OnItemsSourceChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& carousel = static_cast<CarouselView&>(object);
    // The callback refers to the carousel itself, so the watch is kept as a member; assigning it
    // replaces the watch on the previous source.
    carousel.collectionWatch_ =
        newValue.SubscribeCollectionChanged([&carousel](const CollectionChange&) { carousel.Rebuild(); });
    carousel.Rebuild();
}

void CarouselView::OnItemTemplateChanged(BindableObject& object, const Value&, const Value&) {
    static_cast<CarouselView&>(object).Rebuild();
}

// A handful of pages at most: every change makes the views anew.
void CarouselView::Rebuild() {
    // Taken before Clear, because the check at the end must know whether the number of views fell.
    const std::size_t before = views_.Count();
    views_.Clear();
    const auto itemTemplate = ItemTemplate();
    // Without a template there are no views and Position stays untouched, so a template set later
    // shows the same position again.
    if (!itemTemplate) return;
    for (const auto& item : ItemsSource().Items()) {
        auto view = std::dynamic_pointer_cast<View>(itemTemplate->CreateContent());
        // A template that makes nothing fails here too, since casting a null pointer gives null.
        if (!view) throw core::InvalidOperationException("A carousel's item template must make a view");
        view->SetBindingContext(item);
        views_.Add(std::move(view));
    }
    // Items that come may reach a position set before them; items that go
    // leave the last one on screen.
    const int last = static_cast<int>(views_.Count()) - 1;
    // With Position 4 and five items cut to three, last is 2 and Position becomes 2. With Position
    // 4 set before any items, growing from none to three leaves it at 4. When no views are left,
    // last is -1 and Position is kept.
    if (views_.Count() < before && last >= 0 && Position() > last) SetValueFromPlatform(PositionProperty, last);
}

void CarouselView::CollectLogicalChildren(std::vector<Element*>& children) const {
    View::CollectLogicalChildren(children);
    views_.AppendTo(children);
}

} // namespace platform::forms
