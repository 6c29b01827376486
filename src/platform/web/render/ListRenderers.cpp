#include "platform/web/render/StockRenderers.h"

#include "platform/forms/Cells.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/TableView.h"
#include "platform/web/WebEvent.h"

namespace platform::web::stock {
namespace {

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
        if (event.type != "tap" && event.type != "menu-action") return false;
        return static_cast<MenuItem&>(element).Activate();
    }
};

// A row: the cell's view and its context actions, which the browser shows
// on a long press, a right click or the row's menu button.
class CellRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& cell = static_cast<Cell&>(element);
        Node node("li");
        node.Class("k-cell");
        if (!cell.IsEnabled()) node.Attr("aria-disabled", "true");
        if (cell.Height() >= 0) node.Style("height", CssPx(cell.Height()));
        if (const auto* viewCell = KindCast<ViewCell>(&cell); viewCell && viewCell->View())
            node.Add(context.Render(*viewCell->View()));
        if (cell.ContextActions().Count() > 0) {
            Node& menu = node.Add(Node("div"));
            menu.Class("k-context-actions").Attr("role", "menu");
            for (const auto& action : cell.ContextActions()) menu.Add(context.Render(*action));
        }
        return node;
    }
};

class ListViewRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& list = static_cast<ListView&>(element);
        Node node("div");
        node.Class("k-list");
        if (const auto& header = list.HeaderView()) node.Add(Node("div")).Class("k-list-header").Add(context.Render(*header));
        Node& rows = node.Add(Node("ul"));
        rows.Class("k-rows");
        if (!list.HasUnevenRows() && list.RowHeight() > 0) rows.Style("--k-row-height", CssPx(list.RowHeight()));
        if (list.SeparatorVisibility() == SeparatorVisibility::None) rows.Class("k-no-separators");
        else if (const std::string colour = CssColor(list.SeparatorColor()); !colour.empty()) rows.Style("--k-separator", colour);
        rows.Children().reserve(list.Count());
        for (std::size_t row = 0; row < list.Count(); ++row) rows.Add(context.Render(*list.CellAt(row)));
        return node;
    }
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
        node.Class("k-table").Attr("data-intent", std::string(IntentName(table.Intent())));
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
        if (!section.Title().empty()) node.AddElement("h3", section.Title()).Class("k-section-title");
        Node& rows = node.Add(Node("ul"));
        rows.Class("k-rows");
        for (const auto& cell : section) rows.Add(context.Render(*cell));
        return node;
    }
};

} // namespace

void RegisterListRenderers(WebRendererRegistry& registry) {
    RegisterRenderer<MenuItem, MenuItemRenderer>(registry);
    RegisterRenderer<Cell, CellRenderer>(registry);
    RegisterRenderer<ListView, ListViewRenderer>(registry);
    RegisterRenderer<TableView, TableViewRenderer>(registry);
    RegisterRenderer<TableRoot, TableRootRenderer>(registry);
    RegisterRenderer<TableSection, TableSectionRenderer>(registry);
}

} // namespace platform::web::stock
