#pragma once

#include "platform/forms/Cells.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/VisualElement.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::forms {

// What a table view is for; the platform styles it accordingly.
enum class TableIntent { Menu, Settings, Form, Data };

// A titled group of a table's cells, in order. The cells take the table's
// binding context unless they have their own.
class TableSection : public Element {
public:
    KELO_ELEMENT_KIND(TableSection, Element)

    TableSection();
    explicit TableSection(std::string title);

    KELO_BINDABLE_PROPERTY(std::string, Title)

    std::size_t Count() const noexcept { return cells_.Count(); }
    // ArgumentOutOfRangeException past the end.
    const std::shared_ptr<Cell>& operator[](std::size_t index) const { return cells_[index]; }
    ElementCollection<Cell>::const_iterator begin() const noexcept { return cells_.begin(); }
    ElementCollection<Cell>::const_iterator end() const noexcept { return cells_.end(); }

    void Add(std::shared_ptr<Cell> cell) { cells_.Add(std::move(cell)); }
    void Insert(std::size_t index, std::shared_ptr<Cell> cell) { cells_.Insert(index, std::move(cell)); }
    bool Remove(const Cell& cell) { return cells_.Remove(cell); }
    void Clear() { cells_.Clear(); }

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    ElementCollection<Cell> cells_;
};

// The sections of a table, in order.
class TableRoot : public Element {
public:
    KELO_ELEMENT_KIND(TableRoot, Element)

    TableRoot();

    KELO_BINDABLE_PROPERTY(std::string, Title)

    std::size_t Count() const noexcept { return sections_.Count(); }
    // ArgumentOutOfRangeException past the end.
    const std::shared_ptr<TableSection>& operator[](std::size_t index) const { return sections_[index]; }
    ElementCollection<TableSection>::const_iterator begin() const noexcept { return sections_.begin(); }
    ElementCollection<TableSection>::const_iterator end() const noexcept { return sections_.end(); }

    void Add(std::shared_ptr<TableSection> section) { sections_.Add(std::move(section)); }
    bool Remove(const TableSection& section) { return sections_.Remove(section); }
    void Clear() { sections_.Clear(); }

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    ElementCollection<TableSection> sections_;
};

// A fixed table of cells in sections (forms, settings). Its root starts
// out empty; SetRoot replaces it.
class TableView : public View {
public:
    KELO_ELEMENT_KIND(TableView, View)

    TableView();

    KELO_BINDABLE_PROPERTY(TableIntent, Intent)
    KELO_BINDABLE_PROPERTY(bool, HasUnevenRows)
    // -1: the platform's row height.
    KELO_BINDABLE_PROPERTY(int, RowHeight)

    TableRoot& Root() const noexcept { return *root_; }
    // ArgumentNullException for null.
    void SetRoot(std::shared_ptr<TableRoot> root);

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    std::shared_ptr<TableRoot> root_;
};

} // namespace platform::forms
