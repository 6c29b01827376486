#pragma once

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/forms/Cells.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/Value.h"
#include "platform/forms/VisualElement.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::forms {

enum class ListViewSelectionMode { None, Single };

enum class SeparatorVisibility { Default, None };

struct ItemTappedEventArgs {
    Value Item;
    int ItemIndex = -1;
};

struct SelectedItemChangedEventArgs {
    Value SelectedItem;
    // -1 when the item is not among the list's items.
    int SelectedItemIndex = -1;
};

// A list of rows, one cell per item of ItemsSource, made by ItemTemplate
// with the item as the cell's binding context. The list follows a source
// that reports its changes: a cell is made and set up (SetupContent) for
// each item that comes, and unhooked (UnhookContent) and dropped for each
// item that goes; a moved item keeps its cell, a replaced or reset one gets
// a new cell. Without a template each row is a view cell with a label
// showing the item's text.
//
// The header is HeaderTemplate's view with Header as its binding context,
// or Header itself when it is a view.
//
// SelectedItem is two-way by default; every change of it raises
// ItemSelected. A tap on a row selects its item (unless SelectionMode is
// None), then raises the cell's Tapped and ItemTapped.
class ListView : public View {
public:
    KELO_ELEMENT_KIND(ListView, View)

    ListView();

    KELO_BINDABLE_PROPERTY(Value, ItemsSource)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<DataTemplate>, ItemTemplate)
    KELO_BINDABLE_PROPERTY(Value, SelectedItem)
    KELO_BINDABLE_PROPERTY(ListViewSelectionMode, SelectionMode)
    KELO_BINDABLE_PROPERTY(bool, HasUnevenRows)
    // -1: the platform's row height.
    KELO_BINDABLE_PROPERTY(int, RowHeight)
    KELO_BINDABLE_PROPERTY(forms::SeparatorVisibility, SeparatorVisibility)
    KELO_BINDABLE_PROPERTY(core::Color, SeparatorColor)
    KELO_BINDABLE_PROPERTY(Value, Header)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<DataTemplate>, HeaderTemplate)

    core::Event<ListView& /*sender*/, const SelectedItemChangedEventArgs&> ItemSelected;
    core::Event<ListView& /*sender*/, const ItemTappedEventArgs&> ItemTapped;

    // The items the rows show, in order, and their cells.
    const std::vector<Value>& Items() const noexcept { return items_; }
    std::size_t Count() const noexcept { return items_.size(); }
    // ArgumentOutOfRangeException past the rows.
    const std::shared_ptr<Cell>& CellAt(std::size_t row) const { return cells_[row]; }
    // The header's view, or null.
    const std::shared_ptr<View>& HeaderView() const noexcept { return headerView_; }

    // The user tapped the row. Nothing happens on a disabled cell; returns
    // whether the tap went through. ArgumentOutOfRangeException past the rows.
    bool TapRow(std::size_t row);
    // The user chose context action n of the row's cell (see
    // Cell::ActivateContextAction).
    bool ActivateContextAction(std::size_t row, std::size_t action);

protected:
    // A cell was made for the item at the index and joined the list.
    virtual void SetupContent(Cell& cell, int index);
    // The cell is about to leave the list.
    virtual void UnhookContent(Cell& cell);

    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    static void OnItemsSourceChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    static void OnItemTemplateChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    static void OnSelectedItemChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    static void OnHeaderChanged(BindableObject& object, const Value& oldValue, const Value& newValue);

    void OnCollectionChanged(const CollectionChange& change);
    // Applies one change to the rows; false when it does not fit them.
    bool Apply(const CollectionChange& change);
    void InsertRow(std::size_t index, const Value& item);
    void RemoveRow(std::size_t index);
    void Rebuild();
    std::shared_ptr<Cell> CreateCell(const Value& item) const;
    void RebuildHeader();
    int IndexOf(const Value& item) const;

    std::vector<Value> items_;
    ElementCollection<Cell> cells_;
    std::shared_ptr<View> headerView_;
    Subscription collectionWatch_;
};

// The row of a list or table that holds the element, or null.
Cell* RowOf(Element& element);
// Taps the row as a finger would: a list selects it and reports the tap.
// Returns whether the cell was enabled.
bool TapRow(Cell& cell);

} // namespace platform::forms
