/*
 * Turns pages into HTML nodes: a plain page, a page with content, a navigation stack under its bar
 * and a set of tabs. RegisterPageRenderers ties each kind to its renderer, and the pages, content
 * and toolbar items inside a page are drawn through the RenderContext. Toolbars go through
 * AddToolbar, and a page leaves its own out when its direct parent is a navigation page, whose bar
 * shows it. Only the tab renderer takes events, using the index it wrote on each tab button to
 * find the page again.
 */
#include "platform/web/render/StockRenderers.h"

#include "platform/async/FireAndForget.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/TabbedPage.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"

#include <algorithm>

namespace platform::web::stock {
namespace {

namespace attr = wire::attr;

using namespace platform::forms;

// The page's toolbar items: primary ones as bar buttons, secondary ones in
// the overflow menu; lower priority first within each.
void AddToolbar(Page& page, RenderContext& context, Node& bar) {
    // Borrowed pointers: the page keeps owning its items, and the lists last only for this call.
    std::vector<ToolbarItem*> primary, secondary;
    for (const auto& item : page.ToolbarItems())
        (item->Order() == ToolbarItemOrder::Secondary ? secondary : primary).push_back(item.get());
    const auto byPriority = [](const ToolbarItem* a, const ToolbarItem* b) { return a->Priority() < b->Priority(); };
    // Stable, so that items of equal priority keep the page's order: A(1), B(0), C(1) come out as
    // B, A, C.
    std::stable_sort(primary.begin(), primary.end(), byPriority);
    std::stable_sort(secondary.begin(), secondary.end(), byPriority);
    if (!primary.empty()) {
        Node& items = bar.Add(Node("div"));
        items.Class("k-toolbar");
        for (ToolbarItem* item : primary) items.Add(context.Render(*item));
    }
    if (!secondary.empty()) {
        Node& menu = bar.Add(Node("div"));
        menu.Class("k-toolbar-secondary").Attr("role", "menu");
        for (ToolbarItem* item : secondary) menu.Add(context.Render(*item)).Attr("role", "menuitem");
    }
}

// Looks at the direct parent only: a page in a tab of a tabbed page gets false, even when that
// tabbed page is itself inside a navigation page, and so draws its own toolbar.
bool InNavigationPage(const Page& page) { return KindCast<NavigationPage>(page.RealParent()) != nullptr; }

// Pages of a kind the web head does not know: their title and toolbar.
class PageRenderer : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& page = static_cast<Page&>(element);
        Node node("div");
        node.Class("k-page");
        // Under a navigation page the bar shows the title and the toolbar.
        if (!InNavigationPage(page) && page.ToolbarItems().Count() > 0) {
            Node& bar = node.Add(Node("header"));
            bar.Class("k-page-bar");
            AddToolbar(page, context, bar);
        }
        return node;
    }
};

class ContentPageRenderer final : public PageRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        // The base draws the k-page div and, when the page needs one, its header, so the body
        // added below comes after the bar.
        Node node = PageRenderer::Render(element, context);
        node.Class("k-content-page");
        Node& body = node.Add(Node("div"));
        body.Class("k-page-body");
        // A page without content keeps its empty body.
        if (const auto content = static_cast<ContentPage&>(element).Content()) body.Add(context.Render(*content));
        return node;
    }
};

// The bar (back button, the top page's title and toolbar) over the top page.
// The back button sends "back", as the browser's own back does.
class NavigationPageRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& navigation = static_cast<NavigationPage&>(element);
        Node node("div");
        node.Class("k-navigation");
        const auto top = navigation.CurrentPage();
        // Without a current page there is no title or toolbar to read, so the node stays an empty
        // div.
        if (!top) return node;
        Node& bar = node.Add(Node("header"));
        bar.Class("k-navbar");
        // The bar is still built in full below; it is only marked hidden.
        if (!NavigationPage::GetHasNavigationBar(*top)) bar.Flag("hidden", true);
        if (const std::string background = CssColor(navigation.BarBackgroundColor()); !background.empty())
            bar.Style("background-color", background);
        if (const std::string text = CssColor(navigation.BarTextColor()); !text.empty()) bar.Style("color", text);
        if (navigation.Stack().size() > 1) {
            Node& back = bar.Add(Node("button"));
            // Named by the title it leads back to, which is in the language of the texts.
            back.Attr("type", "button").Class("k-back").Attr(attr::Event, WireName(EventType::Back));
            // The page just under the top: with three on the stack this is index 1. The size check
            // above keeps the unsigned subtraction from wrapping.
            const auto& previous = navigation.Stack()[navigation.Stack().size() - 2];
            back.AddText(previous->Title());
        }
        bar.AddElement("h1", top->Title()).Class("k-title");
        // A page whose parent is a navigation page skips its own toolbar, so the items have to be
        // drawn here.
        AddToolbar(*top, context, bar);
        node.Add(context.Render(*top));
        return node;
    }
};

// The current tab's page over a bottom tab bar; "tab" with an index picks a tab.
class TabbedPageRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& tabs = static_cast<TabbedPage&>(element);
        Node node("div");
        node.Class("k-tabbed");
        const auto current = tabs.CurrentPage();
        if (current) node.Add(context.Render(*current));
        Node& bar = node.Add(Node("nav"));
        bar.Class("k-tabbar").Attr("role", "tablist");
        if (const std::string background = CssColor(tabs.BarBackgroundColor()); !background.empty())
            bar.Style("background-color", background);
        const std::string selectedColour = CssColor(tabs.SelectedTabColor());
        const std::string unselectedColour = CssColor(tabs.UnselectedTabColor());
        for (std::size_t i = 0; i < tabs.Children().Count(); ++i) {
            const auto& page = tabs.Children()[i];
            const bool selected = page == current;
            Node& tab = bar.Add(Node("button"));
            // The index is the tab's place at the time of drawing. OnEvent looks the page up by it
            // again, so both must count over Children() in the same order.
            tab.Attr("type", "button").Attr("role", "tab").Class("k-tab").Attr(attr::Index, std::to_string(i));
            tab.Attr("aria-selected", selected ? "true" : "false");
            if (const std::string& colour = selected ? selectedColour : unselectedColour; !colour.empty())
                tab.Style("color", colour);
            if (const auto icon = page->IconImageSource()) {
                // Without a URL there is no img for now. Screen::UrlOf notes when one may still
                // come, and the tabs are then drawn again at the next render.
                if (std::string url = context.Images().UrlOf(*icon); !url.empty())
                    tab.Add(Node("img")).Attr("src", std::move(url)).Attr("alt", "").Class("k-icon");
            }
            tab.AddElement("span", page->Title()).Class("k-tab-title");
        }
        return node;
    }
    // False hands the event back to Screen::Apply, which may then try it as a tap; true ends its
    // handling, even when no page changed.
    bool OnEvent(Element& element, const WebEvent& event) override {
        auto& tabs = static_cast<TabbedPage&>(element);
        if (event.type != EventType::Tab || !event.number) return false;
        // Compared as signed numbers, so that a negative index is refused before the cast to an
        // unsigned one below: with three tabs only 0 to 2 pass.
        if (*event.number < 0 || *event.number >= static_cast<std::int64_t>(tabs.Children().Count())) return false;
        const auto& tapped = tabs.Children()[static_cast<std::size_t>(*event.number)];
        // The tab already shown goes back to its first page, as a phone's tab bar does.
        if (tapped == tabs.CurrentPage()) {
            // Only a navigation page with something above its root has pages to leave. The pop is
            // started here and not waited for.
            if (const auto navigation = std::dynamic_pointer_cast<forms::NavigationPage>(tapped);
                navigation && navigation->Stack().size() > 1)
                async::FireAndForget(navigation->PopToRootAsync(), "returning to a tab's first page");
            return true;
        }
        tabs.SetCurrentPage(tapped);
        return true;
    }
};

} // namespace

// Each renderer casts its element, without a check, to the kind it is paired with here, so a
// renderer must only be registered for that kind or one derived from it.
void RegisterPageRenderers(WebRendererRegistry& registry) {
    RegisterRenderer<Page, PageRenderer>(registry);
    RegisterRenderer<ContentPage, ContentPageRenderer>(registry);
    RegisterRenderer<NavigationPage, NavigationPageRenderer>(registry);
    RegisterRenderer<TabbedPage, TabbedPageRenderer>(registry);
}

} // namespace platform::web::stock
