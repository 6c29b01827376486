/*
 * Passes the user's actions on a row to their handlers and reports the row's contents as logical
 * children. A tap goes through the enabled check, then the OnTapped hook, then the event. A
 * ViewCell keeps the parent of its view in step with the view it holds.
 */
#include "platform/forms/Cells.h"

#include "platform/core/Errors.h"

#include <utility>

namespace platform::forms {

const BindableProperty Cell::IsEnabledProperty = BindableProperty::Create<bool, Cell>("IsEnabled", true);

Cell::Cell() : contextActions_(*this) {}

bool Cell::SendTapped() {
    if (!IsEnabled()) return false;
    OnTapped();
    Tapped.Invoke(*this);
    return true;
}

bool Cell::ActivateContextAction(std::size_t index) {
    if (index >= contextActions_.Count()) throw core::ArgumentOutOfRangeException("index");
    // Held: the action may remove itself from the menu.
    const std::shared_ptr<MenuItem> action = contextActions_[index];
    return action->Activate();
}

void Cell::CollectLogicalChildren(std::vector<Element*>& children) const {
    Element::CollectLogicalChildren(children);
    contextActions_.AppendTo(children);
}

void ViewCell::SetView(std::shared_ptr<forms::View> view) {
    // Setting the same view again raises no change notifications.
    if (view == view_) return;
    OnPropertyChanging("View");
    // The new view is in place before any parent changes, so code that SetParent runs already
    // finds it through View().
    const auto old = std::exchange(view_, std::move(view));
    // A view that has since been given another parent keeps that one.
    if (old && old->RealParent() == this) old->SetParent(nullptr);
    if (view_) view_->SetParent(this);
    OnPropertyChanged("View");
}

void ViewCell::CollectLogicalChildren(std::vector<Element*>& children) const {
    Cell::CollectLogicalChildren(children);
    if (view_) children.push_back(view_.get());
}

} // namespace platform::forms
