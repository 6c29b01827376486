#include "shared/ui/ControlVariants.h"

#include "platform/forms/Colors.h"
#include "shared/ui/NamedColors.h"
#include "shared/ui/rows/TappableCells.h"

#include <cstddef>

namespace kelo {

using platform::core::Color;
using platform::forms::BindableProperty;
using platform::forms::Colors;

const BindableProperty PlaceholderColorElement::PlaceholderColorProperty =
    BindableProperty::Create<Color, PlaceholderColorElement>("PlaceholderColor", Colors::Default);
const BindableProperty CaretColorElement::CaretColorProperty =
    BindableProperty::Create<Color, CaretColorElement>("CaretColor", Colors::Default);

// Both pickers' colour texts go by one name.
const BindableProperty SmallControl08::ColorC8Property =
    BindableProperty::Create<std::string, SmallControl08>("DecorationColor", std::string());
const BindableProperty SmallControl09::ColorC9Property =
    BindableProperty::Create<std::string, SmallControl09>("DecorationColor", std::string());

const BindableProperty SmallControl11::PageTitleTextProperty =
    BindableProperty::Create<std::string, SmallControl11>("PageTitleText", std::string());
const BindableProperty SmallControl11::PageSubtitleTextProperty =
    BindableProperty::Create<std::string, SmallControl11>("PageSubtitleText", std::string());
const BindableProperty SmallControl11::PageCommandProperty =
    BindableProperty::Create<std::shared_ptr<platform::forms::ICommand>, SmallControl11>("PageCommand", nullptr);

const BindableProperty SmallControl13::TableColorProperty =
    BindableProperty::Create<Color, SmallControl13>("TableColor", NamedColors::NamedColorF);

ItemListView::ItemListView() {
    ItemTapped.Add([this](ListView&, const platform::forms::ItemTappedEventArgs& args) {
        if (args.ItemIndex < 0) return;
        // Held: a handler may change the rows.
        const std::shared_ptr<platform::forms::Cell> cell = CellAt(static_cast<std::size_t>(args.ItemIndex));
        Activate(*cell);
    });
}

void ItemListView::SetupContent(platform::forms::Cell& cell, int index) {
    ListView::SetupContent(cell, index);
    // A row with a tap gesture of its own never reaches ItemTapped.
    auto* tappable = dynamic_cast<TappableRowCell*>(&cell);
    if (!tappable) return;
    const auto token = tappable->Tapped.Add(
        [this](TappableRowCell& row, const platform::forms::TappedEventArgs&) { Activate(row); });
    watches_.push_back(Watch{&cell, token});
}

void ItemListView::UnhookContent(platform::forms::Cell& cell) {
    if (auto* tappable = dynamic_cast<TappableRowCell*>(&cell)) {
        std::erase_if(watches_, [&](const Watch& watch) {
            if (watch.Cell != &cell) return false;
            tappable->Tapped.Remove(watch.Token);
            return true;
        });
    }
    ListView::UnhookContent(cell);
}

void ItemListView::Activate(platform::forms::Cell& cell) {
    if (ItemActivated.Empty()) return;
    auto* viewCell = dynamic_cast<platform::forms::ViewCell*>(&cell);
    if (viewCell && viewCell->View()) ItemActivated.Invoke(*viewCell->View());
    else ItemActivated.Invoke(cell);
}

} // namespace kelo
