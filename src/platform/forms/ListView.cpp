/*
 * Keeps one cell per item of the items source and handles taps, selection and the header. Two
 * parallel lists hold the state: the item and the cell at an index belong together, so each
 * insertion, removal or move must touch both. A change in the source is first applied row by row,
 * which keeps the untouched cells, and the rows are rebuilt from the source if that fails or the
 * outcome differs. Taps on a row set the selected item, then reach the cell, then the list's own
 * event.
 */
#include "platform/forms/ListView.h"

#include "platform/core/Errors.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"

#include <algorithm>
#include <utility>

namespace platform::forms {

using P = BindableProperty;

const P ListView::ItemsSourceProperty =
    P::Create<Value, ListView>("ItemsSource", Value(), {.Changed = &ListView::OnItemsSourceChanged});
const P ListView::ItemTemplateProperty = P::Create<std::shared_ptr<DataTemplate>, ListView>(
    "ItemTemplate", nullptr, {.Changed = &ListView::OnItemTemplateChanged});
// Bound two ways by default, so a selection made by tapping flows back to the binding's source.
const P ListView::SelectedItemProperty = P::Create<Value, ListView>(
    "SelectedItem", Value(), {.DefaultMode = BindingMode::TwoWay, .Changed = &ListView::OnSelectedItemChanged});
const P ListView::SelectionModeProperty =
    P::Create<ListViewSelectionMode, ListView>("SelectionMode", ListViewSelectionMode::Single);
const P ListView::HasUnevenRowsProperty = P::Create<bool, ListView>("HasUnevenRows", false);
const P ListView::RowHeightProperty = P::Create<int, ListView>("RowHeight", -1);
const P ListView::SeparatorVisibilityProperty =
    P::Create<forms::SeparatorVisibility, ListView>("SeparatorVisibility", forms::SeparatorVisibility::Default);
const P ListView::SeparatorColorProperty = P::Create<core::Color, ListView>("SeparatorColor", Colors::Default);
const P ListView::HeaderProperty =
    P::Create<Value, ListView>("Header", Value(), {.Changed = &ListView::OnHeaderChanged});
const P ListView::HeaderTemplateProperty = P::Create<std::shared_ptr<DataTemplate>, ListView>(
    "HeaderTemplate", nullptr, {.Changed = &ListView::OnHeaderChanged});

ListView::ListView() : cells_(*this) {}

// Returns false, with no selection and no events, when the cell is disabled. With selection mode
// None the tap is still reported, but the selected item stays as it is.
bool ListView::TapRow(std::size_t row) {
    // Held: handlers may change the items.
    const std::shared_ptr<Cell> cell = CellAt(row);
    if (!cell->IsEnabled()) return false;
    // Copied before the selection changes, since handlers that run from then on may alter the
    // rows. The tapped event thus carries the item and index as they were at the tap.
    const Value item = items_[row];
    if (SelectionMode() != ListViewSelectionMode::None) SetValueFromPlatform(SelectedItemProperty, item);
    cell->SendTapped();
    ItemTapped.Invoke(*this, ItemTappedEventArgs{item, static_cast<int>(row)});
    return true;
}

bool ListView::ActivateContextAction(std::size_t row, std::size_t action) {
    // Held for the call, so the cell survives an action that removes its own row.
    const std::shared_ptr<Cell> cell = CellAt(row);
    return cell->ActivateContextAction(action);
}

// Does nothing here; called for a new cell once it is in the list and has its item as binding
// context.
void ListView::SetupContent(Cell&, int) {}

// The counterpart of SetupContent, called while the cell is still in its row.
void ListView::UnhookContent(Cell&) {}

void ListView::CollectLogicalChildren(std::vector<Element*>& children) const {
    View::CollectLogicalChildren(children);
    if (headerView_) children.push_back(headerView_.get());
    cells_.AppendTo(children);
}

// Watches the new source and then builds its rows. Later changes inside the source arrive through
// OnCollectionChanged.
void ListView::OnItemsSourceChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& list = static_cast<ListView&>(object);
    list.collectionWatch_ = newValue.SubscribeCollectionChanged(
        [&list](const CollectionChange& change) { list.OnCollectionChanged(change); });
    list.Rebuild();
}

void ListView::OnItemTemplateChanged(BindableObject& object, const Value&, const Value&) {
    static_cast<ListView&>(object).Rebuild();
}

void ListView::OnSelectedItemChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& list = static_cast<ListView&>(object);
    // The index is that of the first equal row, or -1 when the new value is not among the rows, as
    // after clearing the selection.
    list.ItemSelected.Invoke(list, SelectedItemChangedEventArgs{newValue, list.IndexOf(newValue)});
}

void ListView::OnHeaderChanged(BindableObject& object, const Value&, const Value&) {
    static_cast<ListView&>(object).RebuildHeader();
}

void ListView::OnCollectionChanged(const CollectionChange& change) {
    // A change that does not fit the rows (or leaves them unlike the source)
    // is followed by rebuilding them from the source.
    if (!Apply(change) || items_ != ItemsSource().Items()) Rebuild();
}

// Carries one change over to the rows and returns whether it fitted. On false the rows may already
// be partly changed, for example when the second of two removed items is not found, so the caller
// has to rebuild.
bool ListView::Apply(const CollectionChange& change) {
    // Tells whether the rows from start on equal the given items; the range is checked first, so
    // the comparison stays inside the list.
    const auto matchesAt = [this](std::ptrdiff_t start, const std::vector<Value>& items) {
        if (start < 0 || static_cast<std::size_t>(start) + items.size() > items_.size()) return false;
        return std::equal(items.begin(), items.end(), items_.begin() + start);
    };
    const auto insertAll = [this](std::ptrdiff_t start, const std::vector<Value>& items) {
        // A start equal to the row count is allowed and appends.
        if (start < 0 || static_cast<std::size_t>(start) > items_.size()) return false;
        for (std::size_t i = 0; i < items.size(); ++i) InsertRow(static_cast<std::size_t>(start) + i, items[i]);
        return true;
    };
    const auto removeAt = [this](std::ptrdiff_t start, std::size_t count) {
        // The index stays the same because the later rows move up: removing two rows at 1 from A,
        // B, C, D takes B, then C.
        for (std::size_t i = 0; i < count; ++i) RemoveRow(static_cast<std::size_t>(start));
    };

    switch (change.Action) {
    case CollectionChangeAction::Add:
        return insertAll(change.NewStartingIndex, change.NewItems);
    case CollectionChangeAction::Remove:
        if (change.OldStartingIndex < 0) {
            // Items from several places: each is the first equal row.
            for (const Value& item : change.OldItems) {
                const int index = IndexOf(item);
                if (index < 0) return false;
                RemoveRow(static_cast<std::size_t>(index));
            }
            return true;
        }
        if (!matchesAt(change.OldStartingIndex, change.OldItems)) return false;
        removeAt(change.OldStartingIndex, change.OldItems.size());
        return true;
    case CollectionChangeAction::Replace:
        if (!matchesAt(change.OldStartingIndex, change.OldItems)) return false;
        removeAt(change.OldStartingIndex, change.OldItems.size());
        return insertAll(change.NewStartingIndex, change.NewItems);
    case CollectionChangeAction::Move: {
        // Only the move of a single item is followed; a larger one ends in a rebuild.
        if (change.OldItems.size() != 1 || !matchesAt(change.OldStartingIndex, change.OldItems)) return false;
        const auto from = static_cast<std::size_t>(change.OldStartingIndex);
        const auto to = change.NewStartingIndex;
        // The target is an index in the list after the item has been taken out: moving A from 0 to
        // 2 in A, B, C, D gives B, C, A, D.
        if (to < 0 || static_cast<std::size_t>(to) >= items_.size()) return false;
        // Held while it is in neither place. The same cell goes back in, so it keeps its state,
        // and neither SetupContent nor UnhookContent runs for it.
        const std::shared_ptr<Cell> cell = cells_[from];
        const Value item = items_[from];
        items_.erase(items_.begin() + change.OldStartingIndex);
        items_.insert(items_.begin() + to, item);
        cells_.RemoveAt(from);
        cells_.Insert(static_cast<std::size_t>(to), cell);
        return true;
    }
    case CollectionChangeAction::Reset:
        // A reset does not say what changed, so it is left to the rebuild.
        return false;
    }
    return false;
}

// The cell is created before either list is touched, so a template that throws leaves the two
// lists matching.
void ListView::InsertRow(std::size_t index, const Value& item) {
    auto cell = CreateCell(item);
    // The item first, so that the cell's bindings never see the list's context.
    cell->SetBindingContext(item);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    cells_.Insert(index, cell);
    SetupContent(*cell, static_cast<int>(index));
}

// Holds the cell to the end, so it outlives its removal from both lists.
void ListView::RemoveRow(std::size_t index) {
    const std::shared_ptr<Cell> cell = cells_[index];
    UnhookContent(*cell);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    cells_.RemoveAt(index);
}

// Empties the rows from the last to the first, unhooking each cell, and then inserts the source's
// items in order.
void ListView::Rebuild() {
    while (!items_.empty()) RemoveRow(items_.size() - 1);
    const std::vector<Value> items = ItemsSource().Items();
    for (std::size_t i = 0; i < items.size(); ++i) InsertRow(i, items[i]);
}

// Without a template, a row is a label showing the item's text, or its type name if it has none. A
// template must yield a Cell; anything else throws.
std::shared_ptr<Cell> ListView::CreateCell(const Value& item) const {
    const auto itemTemplate = ItemTemplate();
    if (!itemTemplate) {
        auto label = std::make_shared<Label>();
        label->SetText(item.ToText().value_or(item.TypeName()));
        return std::make_shared<ViewCell>(std::move(label));
    }
    auto cell = std::dynamic_pointer_cast<Cell>(itemTemplate->CreateContent());
    if (!cell) throw core::InvalidOperationException("A list's item template must create cells");
    return cell;
}

// The old header is detached before the new one is chosen, so if the template throws, the list is
// left without a header. A template wins over a header that is itself a view and gets the header
// value as its binding context. A header of another kind, with no template, shows nothing.
void ListView::RebuildHeader() {
    if (const auto old = std::exchange(headerView_, nullptr); old && old->RealParent() == this) old->SetParent(nullptr);
    const Value header = Header();
    if (const auto headerTemplate = HeaderTemplate()) {
        auto view = std::dynamic_pointer_cast<View>(headerTemplate->CreateContent());
        if (!view) throw core::InvalidOperationException("A list's header template must create a view");
        view->SetBindingContext(header);
        headerView_ = std::move(view);
    } else if (header.Is<std::shared_ptr<View>>()) {
        headerView_ = header.As<std::shared_ptr<View>>();
    }
    if (headerView_) headerView_->SetParent(this);
}

// Finds the first equal item, so among duplicates the later rows are never returned.
int ListView::IndexOf(const Value& item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Starts with the element itself, so a cell is its own row; null when no cell encloses it.
Cell* RowOf(Element& element) {
    for (Element* current = &element; current; current = current->Parent())
        if (auto* cell = KindCast<Cell>(current)) return cell;
    return nullptr;
}

// A cell that is a row of a list is tapped through the list, so that selection and the list's
// event follow. It is matched by identity, not by item, which keeps rows with equal items apart.
bool TapRow(Cell& cell) {
    if (auto* list = KindCast<ListView>(cell.Parent())) {
        for (std::size_t row = 0; row < list->Count(); ++row)
            if (list->CellAt(row).get() == &cell) return list->TapRow(row);
    }
    // A cell outside a list gets only its own tap.
    return cell.SendTapped();
}

} // namespace platform::forms
