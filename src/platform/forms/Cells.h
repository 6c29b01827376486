#pragma once

#include "platform/core/Event.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/VisualElement.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::forms {

// A row of a list or a table. Its context actions are the menu a long press
// or a swipe on the row offers; they take the cell's binding context.
class Cell : public Element {
public:
    KELO_ELEMENT_KIND(Cell, Element)

    Cell();

    KELO_BINDABLE_PROPERTY(bool, IsEnabled)

    // The row height asked for; -1 leaves it to the list.
    double Height() const noexcept { return height_; }
    void SetHeight(double height) { ChangeField(height_, height, "Height"); }

    ElementCollection<MenuItem>& ContextActions() noexcept { return contextActions_; }
    const ElementCollection<MenuItem>& ContextActions() const noexcept { return contextActions_; }

    core::Event<Cell& /*sender*/> Tapped;

    // The user tapped the row: raises Tapped unless the cell is disabled.
    // Returns whether it was enabled.
    bool SendTapped();
    // The user chose context action n: see MenuItem::Activate.
    // ArgumentOutOfRangeException for an n past the actions.
    bool ActivateContextAction(std::size_t index);

protected:
    // Before Tapped is raised.
    virtual void OnTapped() {}
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    double height_ = -1;
    ElementCollection<MenuItem> contextActions_;
};

// A cell that shows a view; the view takes the cell's binding context.
class ViewCell : public Cell {
public:
    KELO_ELEMENT_KIND(ViewCell, Cell)

    ViewCell() = default;
    explicit ViewCell(std::shared_ptr<forms::View> view) { SetView(std::move(view)); }

    const std::shared_ptr<forms::View>& View() const noexcept { return view_; }
    void SetView(std::shared_ptr<forms::View> view);

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    std::shared_ptr<forms::View> view_;
};

} // namespace platform::forms
