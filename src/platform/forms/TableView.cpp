/*
 * Ties the levels of a table, the view, its root and the sections with their cells, into the
 * element tree: each level adds its own children to what its base class collects. The view holds
 * one root at a time, and SetRoot swaps it with change notifications before and after.
 */
#include "platform/forms/TableView.h"

#include "platform/core/Errors.h"

#include <utility>

namespace platform::forms {

using P = BindableProperty;

const P TableSection::TitleProperty = P::Create<std::string, TableSection>("Title", std::string());
const P TableRoot::TitleProperty = P::Create<std::string, TableRoot>("Title", std::string());
const P TableView::IntentProperty = P::Create<TableIntent, TableView>("Intent", TableIntent::Data);
const P TableView::HasUnevenRowsProperty = P::Create<bool, TableView>("HasUnevenRows", false);
const P TableView::RowHeightProperty = P::Create<int, TableView>("RowHeight", -1);

TableSection::TableSection() : cells_(*this) {}

TableSection::TableSection(std::string title) : TableSection() {
    SetTitle(std::move(title));
}

void TableSection::CollectLogicalChildren(std::vector<Element*>& children) const {
    Element::CollectLogicalChildren(children);
    cells_.AppendTo(children);
}

TableRoot::TableRoot() : sections_(*this) {}

void TableRoot::CollectLogicalChildren(std::vector<Element*>& children) const {
    Element::CollectLogicalChildren(children);
    sections_.AppendTo(children);
}

TableView::TableView() {
    // Root() dereferences root_ without a check, so a root must exist from construction on.
    SetRoot(std::make_shared<TableRoot>());
}

void TableView::SetRoot(std::shared_ptr<TableRoot> root) {
    if (!root) throw core::ArgumentNullException("root");
    // Setting the same root again raises no notification.
    if (root == root_) return;
    OnPropertyChanging("Root");
    const auto old = std::exchange(root_, std::move(root));
    // The old root is released only if this view is still its parent; one that has moved elsewhere
    // keeps its new parent.
    if (old && old->RealParent() == this) old->SetParent(nullptr);
    root_->SetParent(this);
    OnPropertyChanged("Root");
}

void TableView::CollectLogicalChildren(std::vector<Element*>& children) const {
    View::CollectLogicalChildren(children);
    children.push_back(root_.get());
}

} // namespace platform::forms
