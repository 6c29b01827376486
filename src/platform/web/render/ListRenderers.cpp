#include "platform/web/render/StockRenderers.h"

#include "platform/forms/Cells.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/TableView.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "platform/web/render/ContextMenu.h"
#include "platform/web/render/Screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::web::stock {
namespace {

namespace attr = wire::attr;

using namespace platform::forms;

// Menu items and toolbar items: a tap (or "menu-action") chooses them.
class MenuItemRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& item = static_cast<MenuItem&>(element);
        Node node("button");
        node.Attr("type", "button").Class(KindCast<ToolbarItem>(&item) ? "k-toolbar-item" : "k-menu-item");
        if (!KindCast<ToolbarItem>(&item)) node.Attr("role", "menuitem");
        if (item.IsDestructive()) node.Class("k-destructive");
        if (!item.IsEnabled()) node.Flag("disabled", true);
        if (const auto icon = item.IconImageSource()) {
            if (std::string url = context.Images().UrlOf(*icon); !url.empty())
                node.Add(Node("img")).Attr("src", std::move(url)).Attr("alt", "").Class("k-icon");
        }
        node.AddText(item.Text());
        return node;
    }
    bool OnEvent(Element& element, const WebEvent& event) override {
        if (event.type != EventType::Tap && event.type != EventType::MenuAction) return false;
        return static_cast<MenuItem&>(element).Activate();
    }
};

// One walk that stops at the first control: every row drawn asks.
bool HoldsControls(const Node& node) {
    if (node.IsText()) return false;
    const std::string_view tag = node.Tag();
    if (tag == "input" || tag == "select" || tag == "textarea" || tag == "button") return true;
    for (const Node& child : node.Children())
        if (HoldsControls(child)) return true;
    return false;
}

// A row: the cell's view, keyed by its record; a row with context actions
// has a "⋯" button that opens them as a menu (as do a long press and a
// right click on the row).
class CellRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& cell = static_cast<Cell&>(element);
        Node node("li");
        node.Class("k-cell");
        // A list's rows without a record key are known by their cell's id.
        if (std::string key = RowKeyOf(cell.BindingContext()); !key.empty()) node.Attr(attr::Key, std::move(key));
        else if (KindCast<ListView>(cell.RealParent())) node.Attr(attr::Key, ElementIdPrefix, cell.HeadId());
        if (!cell.IsEnabled()) node.Attr("aria-disabled", "true");
        if (cell.Height() >= 0) node.Style("height", CssPx(cell.Height()));
        if (const auto* viewCell = KindCast<ViewCell>(&cell); viewCell && viewCell->View())
            node.Add(context.Render(*viewCell->View()));
        // A row is reached with Tab, unless it holds fields or buttons of its own, which are.
        if (!HoldsControls(node)) {
            if (cell.IsEnabled()) node.Attr("tabindex", "0");
        } else {
            NameFieldsByCaption(node, false);
        }
        if (cell.ContextActions().Count() > 0) {
            node.Attr(attr::Menu, "");
            node.Add(RowMenuButton(context));
        }
        return node;
    }
};

// The row a browser's key names now: the row whose item has that record
// key, or, for items without one, the row whose cell has that element id.
std::optional<std::size_t> RowOfKey(const ListView& list, std::string_view key) {
    if (key.empty()) return std::nullopt;
    for (std::size_t row = 0; row < list.Count(); ++row) {
        const std::string rowKey = RowKeyOf(list.Items()[row]);
        if (rowKey.empty() ? Screen::ElementId(*list.CellAt(row)) == key : rowKey == key) return row;
    }
    return std::nullopt;
}

// The context actions of the row as a menu. Each action finds its row again
// by key when chosen: a row that has gone meanwhile is left alone.
MenuEntry ContextActionsMenu(ListView& list, const std::string& key) {
    MenuEntry root;
    const auto row = RowOfKey(list, key);
    if (!row) return root;
    const auto& actions = list.CellAt(*row)->ContextActions();
    for (std::size_t i = 0; i < actions.Count(); ++i) {
        MenuEntry entry;
        entry.Title = actions[i]->Text();
        entry.Destructive = actions[i]->IsDestructive();
        entry.Run = [&list, key, i] {
            if (const auto current = RowOfKey(list, key)) list.ActivateContextAction(*current, i);
        };
        root.Children.push_back(std::move(entry));
    }
    return root;
}

// A long list draws a window of its rows: the rows the owner sees, as the
// tab reports them ("rows-shown"), and a margin each side. The rows before
// and after the window are each one spacer of their height, so the list
// scrolls as far and its bar stands where it would with every row drawn;
// the tab asks for the window to follow once the rows in sight come within
// half a margin of a spacer. A phone's own list views do the same: a row
// that is not near sight costs nothing in the browser nor in the screen's
// copy of it. Lists of up to two margins are drawn whole.
constexpr std::size_t WindowMargin = 60;
constexpr std::size_t WholeListRows = 2 * WindowMargin;

// The rows [first, end) the list draws, of count.
struct RowWindow {
    std::size_t First = 0;
    std::size_t End = 0;
};

RowWindow WindowOf(std::size_t count, std::size_t shownFirst, std::size_t shownEnd) {
    if (count <= WholeListRows) return {0, count};
    shownEnd = std::min(shownEnd, count);
    shownFirst = std::min(shownFirst, shownEnd);
    RowWindow window{shownFirst > WindowMargin ? shownFirst - WindowMargin : 0, std::min(count, shownEnd + WindowMargin)};
    // At either end of the list the margin there goes to the other side.
    if (window.End - window.First < WholeListRows) {
        if (window.First == 0) window.End = std::min(count, WholeListRows);
        else window.First = count - WholeListRows;
    }
    return window;
}

Node RowsSpacer(std::size_t rows) {
    Node spacer("li");
    spacer.Class("k-rows-space").Attr("aria-hidden", "true").Style("--k-rows", std::to_string(rows));
    return spacer;
}

class ListViewRenderer final : public ElementRenderer {
public:
    // The list writes each row's place and the list's size into its node.
    static constexpr bool ShapesParts = true;

    Node Render(Element& element, RenderContext& context) override {
        auto& list = static_cast<ListView&>(element);
        // A menu whose row has gone closes.
        if (menu_.IsOpen() && !RowOfKey(list, menu_.Key())) menu_.Close();
        Node node("div");
        node.Class("k-list");
        if (const auto& header = list.HeaderView()) node.Add(Node("div")).Class("k-list-header").Add(context.Render(*header));
        Node& rows = node.Add(Node("ul"));
        rows.Class("k-rows");
        if (!list.HasUnevenRows() && list.RowHeight() > 0) rows.Style("--k-row-height", CssPx(list.RowHeight()));
        if (list.SeparatorVisibility() == SeparatorVisibility::None) rows.Class("k-no-separators");
        else if (const std::string colour = CssColor(list.SeparatorColor()); !colour.empty()) rows.Style("--k-separator", colour);
        const std::size_t count = list.Count();
        const RowWindow window = WindowOf(count, shownFirst_, shownEnd_);
        // Where a page drawn anew (a reload) scrolls the list to.
        if (count > WholeListRows) rows.Attr(attr::Start, std::to_string(std::min(shownFirst_, count)));
        rows.Children().reserve(window.End - window.First + 2);
        if (window.First > 0) rows.Add(RowsSpacer(window.First));
        const auto size = static_cast<std::int64_t>(count);
        for (std::size_t row = window.First; row < window.End; ++row) {
            rows.Add(context.Render(*list.CellAt(row)))
                .Attr("aria-posinset", static_cast<std::int64_t>(row + 1))
                .Attr("aria-setsize", size);
        }
        if (window.End < count) rows.Add(RowsSpacer(count - window.End));
        if (auto popover = menu_.Draw()) node.Add(std::move(*popover));
        return node;
    }

    bool OnEvent(Element& element, const WebEvent& event) override {
        auto& list = static_cast<ListView&>(element);
        if (event.type == EventType::MenuOpen) {
            MenuEntry root = ContextActionsMenu(list, event.key);
            // An unknown key is a list that changed meanwhile: nothing opens.
            if (root.Children.empty()) return false;
            menu_.Open(event.key, std::move(root));
            return true;
        }
        if (event.type == EventType::MenuAction) return menu_.Choose(event.text);
        if (event.type == EventType::RowsShown) return ShowRows(list, event.numbers);
        return false;
    }

private:
    // The tab's rows in sight, [first, end); false when they are no rows of the list.
    bool ShowRows(const ListView& list, const std::vector<double>& numbers) {
        if (numbers.size() != 2) return false;
        const double count = static_cast<double>(list.Count());
        const double first = numbers[0];
        const double end = numbers[1];
        // Also refuses NaN.
        if (!(first >= 0 && first <= end && end <= count)) return false;
        shownFirst_ = static_cast<std::size_t>(first);
        shownEnd_ = static_cast<std::size_t>(end);
        return true;
    }

    ContextMenu menu_;
    std::size_t shownFirst_ = 0;
    std::size_t shownEnd_ = 0;
};

std::string_view IntentName(TableIntent intent) {
    switch (intent) {
    case TableIntent::Menu: return "menu";
    case TableIntent::Settings: return "settings";
    case TableIntent::Form: return "form";
    case TableIntent::Data: break;
    }
    return "data";
}

class TableViewRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& table = static_cast<TableView&>(element);
        Node node("div");
        node.Class("k-table").Attr(attr::Intent, std::string(IntentName(table.Intent())));
        if (!table.HasUnevenRows() && table.RowHeight() > 0) node.Style("--k-row-height", CssPx(table.RowHeight()));
        node.Add(context.Render(table.Root()));
        return node;
    }
};

class TableRootRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& root = static_cast<TableRoot&>(element);
        Node node("div");
        node.Class("k-table-root");
        for (const auto& section : root) node.Add(context.Render(*section));
        return node;
    }
};

class TableSectionRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& section = static_cast<TableSection&>(element);
        Node node("section");
        node.Class("k-section");
        // The page's title is the h1: its sections' titles are the next level.
        if (!section.Title().empty()) node.AddElement("h2", section.Title()).Class("k-section-title");
        Node& rows = node.Add(Node("ul"));
        rows.Class("k-rows");
        for (const auto& cell : section) rows.Add(context.Render(*cell));
        return node;
    }
};

bool IsFieldMessage(const Node& node) { return !node.IsText() && node.HasClass("k-field-message") && node.Has("id"); }

bool IsCaption(const Node& node) {
    return !node.IsText() && node.HasClass("k-label") && !node.HasClass("k-field-message") && node.Has("id")
        && !node.InnerText().empty();
}

const Node* FirstCaption(const Node& node) {
    if (IsCaption(node)) return &node;
    for (const Node& child : node.Children())
        if (const Node* found = FirstCaption(child)) return found;
    return nullptr;
}

bool IsField(const Node& node) {
    if (node.IsText()) return false;
    const std::string_view tag = node.Tag();
    return (tag == "input" || tag == "select" || tag == "textarea") && !node.Find("aria-hidden");
}

// A date or time picker's shown value: the button that stands for it.
bool IsPickerShell(const Node& node) {
    if (node.IsText() || node.Tag() != "span" || !node.Has("id")) return false;
    const auto& children = node.Children();
    return !children.empty() && children.front().HasClass("k-picker-value");
}

// A placeholder is a hint and a picker's title its prompt, not names: a
// field with a visible caption is named by the caption.
bool IsUnnamedField(const Node& node) {
    if (IsPickerShell(node)) return !node.Children().front().Has("aria-labelledby");
    return IsField(node) && !node.Has("aria-labelledby");
}

bool HasUnnamedField(const Node& node) {
    if (IsUnnamedField(node)) return true;
    for (const Node& child : node.Children())
        if (HasUnnamedField(child)) return true;
    return false;
}

// A picker's button is named by the caption and the value it shows.
void NameField(Node& field, const std::string& captionId) {
    if (IsPickerShell(field)) field.Children().front().Attr("aria-labelledby", captionId + " " + *field.Find("id"));
    else field.Attr("aria-labelledby", captionId);
}

void LabelFields(Node& node, const std::string& captionId) {
    if (IsUnnamedField(node)) {
        NameField(node, captionId);
        return;
    }
    for (Node& child : node.Children()) LabelFields(child, captionId);
}

int CountFields(const Node& node) {
    if (IsField(node) || IsPickerShell(node)) return 1;
    int count = 0;
    for (const Node& child : node.Children()) count += CountFields(child);
    return count;
}

bool HoldsFieldMessage(const Node& node, bool ownChildrenOnly) {
    if (node.IsText()) return false;
    for (const Node& child : node.Children())
        if (IsFieldMessage(child) || (!ownChildrenOnly && HoldsFieldMessage(child, false))) return true;
    return false;
}

Node* LastField(Node& node) {
    if (node.IsText()) return nullptr;
    if (IsField(node)) return &node;
    if (IsPickerShell(node)) return &node.Children().front();
    auto& children = node.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (Node* found = LastField(*child)) return found;
    return nullptr;
}

// A field's message is the message label that follows it among its
// container's children; the tab marks the field invalid while the message
// has a text (the message changes without the field being drawn again).
// Only a subtree that holds a message is changed: the others stay shared.
void DescribeFieldsByMessages(Node& node, bool ownChildrenOnly) {
    if (!HoldsFieldMessage(node, ownChildrenOnly)) return;
    auto& children = node.Children();
    for (auto message = children.begin(); message != children.end(); ++message) {
        if (!ownChildrenOnly) DescribeFieldsByMessages(*message, false);
        if (!IsFieldMessage(*message)) continue;
        for (auto before = std::make_reverse_iterator(message); before != children.rend(); ++before) {
            if (IsFieldMessage(*before)) break;
            if (Node* field = LastField(*before)) {
                if (!field->Find("aria-describedby")) field->Attr("aria-describedby", *message->Find("id"));
                break;
            }
        }
    }
}

} // namespace

void NameFieldsByCaption(Node& node, bool ownChildrenOnly) {
    DescribeFieldsByMessages(node, ownChildrenOnly);
    if (!ownChildrenOnly) {
        if (!HasUnnamedField(node)) return;
        if (const Node* caption = FirstCaption(node)) LabelFields(node, *caption->Find("id"));
        return;
    }
    const auto& children = std::as_const(node).Children();
    const auto unnamed = std::ranges::find_if(children, [](const Node& child) { return HasUnnamedField(child); });
    if (unnamed == children.end()) return;
    const auto caption = std::ranges::find_if(children, IsCaption);
    if (caption == children.end()) return;
    const std::string id = *caption->Find("id");
    for (Node& child : node.Children()) {
        if (IsUnnamedField(child)) NameField(child, id);
        // A field wrapped with its message (a stack of the two) is the caption's too.
        else if (CountFields(child) == 1 && !FirstCaption(child)) LabelFields(child, id);
    }
}

void RegisterListRenderers(WebRendererRegistry& registry) {
    RegisterRenderer<MenuItem, MenuItemRenderer>(registry);
    RegisterRenderer<Cell, CellRenderer>(registry);
    RegisterRenderer<ListView, ListViewRenderer>(registry);
    RegisterRenderer<TableView, TableViewRenderer>(registry);
    RegisterRenderer<TableRoot, TableRootRenderer>(registry);
    RegisterRenderer<TableSection, TableSectionRenderer>(registry);
}

} // namespace platform::web::stock
