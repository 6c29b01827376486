/*
 * Wraps the stock renderers of navigation pages, tabbed pages and the menu container. The first
 * two let the base draw and then edit its nodes, which they find by id, class or index attribute.
 * Actions written into the pull-down menus come back as events and are checked again against the
 * page then on top. The container adds layers over its page from the state its slide-menu handler
 * holds, and passes drags and backdrop taps to that handler. An attached property lets a page mark
 * toolbar items that belong before the title.
 */
#include "head/renderers/NavigationRenderers.h"

#include "head/app/SlideMenuHandler.h"
#include "head/app/ThemeColorHelper.h"
#include "head/renderers/BaseStepRenderer.h"
#include "head/renderers/SymbolIcons.h"

#include "platform/core/Errors.h"
#include "platform/core/Lifetime.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/TabbedPage.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "shared/app/AppResources.h"
#include "shared/ui/MenuContainer.h"
#include "shared/ui/MenuNavigationPages.h"
#include "shared/viewmodels/StartWork.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::forms::Element;
using platform::forms::NavigationPage;
using platform::forms::Page;
using platform::forms::TabbedPage;
using platform::forms::ToolbarItem;
using platform::forms::ToolbarItemOrder;
using platform::web::EventType;
using platform::web::CssColor;
using platform::web::CssPx;
using platform::web::ElementRenderer;
using platform::web::Node;
using platform::web::RenderContext;
using platform::web::WebEvent;
using platform::web::WebRendererRegistry;

// Each row maps a toolbar item's title to a number and a symbol. An empty symbol marks a space,
// which is drawn as a gap and not as a button.
constexpr std::array SystemItems{
    SystemBarItem{"Add", 4, "add"},             SystemBarItem{"Refresh", 13, "refresh"},
    SystemBarItem{"Trash", 16, "trash"},        SystemBarItem{"Action", 9, "share"},
    SystemBarItem{"FixedSpace", 6, ""},         SystemBarItem{"PageCurl", 23, "page-curl"},
    SystemBarItem{"Organize", 10, "organize"},  SystemBarItem{"FlexibleSpace", 5, ""},
    SystemBarItem{"Stop", 14, "stop"},
};

// Bar and menu symbols stand as high as a line of the bar's text.
constexpr double BarSymbolSize = 22;

Node SymbolNode(std::string_view symbol) { return SymbolSvg(symbol, BarSymbolSize, std::nullopt, {}); }

// The symbols of the bar's menus and buttons.
constexpr std::string_view DocumentMenuSymbol = "menu-shared";
constexpr std::string_view CameraSymbol = "menu-second";
constexpr std::string_view PageMenuSymbol = "action-menu";
constexpr std::string_view CloseSymbol = "close";
constexpr std::string_view DeleteSymbol = "delete-group";
constexpr std::string_view CancelSymbol = "cancel";
constexpr std::string_view DeleteConfirmSymbol = "delete";

// The part of an icon's name that its selected variant replaces.
constexpr std::string_view IconPlainPart = "-outline";
constexpr std::string_view IconSelectedPart = "-filled";

// The node with the id at or below the node; null when none.
Node* FindById(Node& node, std::string_view id) {
    // Looks at the node itself, then goes depth first through its children. The pointer is good
    // only until the tree around the node changes.
    if (node.Find("id") == id) return &node;
    for (Node& child : node.Children())
        if (Node* found = FindById(child, id)) return found;
    return nullptr;
}

// A symbol with the item's title as its text for screen readers.
void DressWithSymbol(Node& node, std::string_view symbol, const std::string& title) {
    // Only the content is replaced. The node keeps its tag, id and other attributes, so it still
    // works as the same button and can still be found by its id.
    node.Children().clear();
    node.Class("k-symbol-item").Attr(attr::Symbol, std::string(symbol));
    node.Add(SymbolNode(symbol));
    node.AddElement("span", title).Class("k-visually-hidden");
}

// The symbol of an item whose icon is a glyph of our symbol set; empty for any other.
std::string BarSymbolOf(const ToolbarItem& item) {
    const auto icon = item.IconImageSource();
    const auto* font = platform::forms::KindCast<platform::forms::FontImageSource>(icon.get());
    std::string glyph = font ? font->Glyph() : std::string();
    return HasSymbol(glyph) ? glyph : std::string();
}

// Moves the leading items out of the bar's toolbar to its start, before the
// title (after the back button, where there is one): the focus follows the
// order they are seen in.
void PlaceLeadingItems(Page& top, RenderContext& context, Node& navigation) {
    // Runs after the items have been dressed, and moves the finished nodes. The bar is looked for
    // only among the direct children of the navigation node.
    Node* bar = nullptr;
    for (Node& child : navigation.Children())
        if (child.HasClass("k-navbar")) bar = &child;
    if (!bar) return;
    auto& barChildren = bar->Children();
    const auto withClass = [&barChildren](std::string_view name) {
        return std::find_if(barChildren.begin(), barChildren.end(),
                            [name](const Node& child) { return child.HasClass(name); });
    };
    const auto title = withClass("k-title");
    const auto toolbar = withClass("k-toolbar");
    // Without a title there is no place to move the items to, and without a toolbar there is
    // nothing to move, so the bar stays as it is.
    if (title == barChildren.end() || toolbar == barChildren.end()) return;
    std::vector<Node> leading;
    auto& items = toolbar->Children();
    for (const auto& item : top.ToolbarItems()) {
        if (!BarItemPlacement::IsLeading(*item)) continue;
        const std::string id = context.IdOf(*item);
        const auto at =
            std::find_if(items.begin(), items.end(), [&id](const Node& node) { return node.Find("id") == id; });
        // Only direct children of the toolbar are matched. An item that became a space or a
        // pull-down menu has lost its id there, and stays where it is.
        if (at == items.end()) continue;
        // Collected in the order of the page's toolbar items, which is also their order before the
        // title.
        leading.push_back(std::move(*at));
        items.erase(at);
    }
    if (leading.empty()) return;
    const bool emptied = items.empty();
    // Kept as numbers, because erasing from the bar or inserting into it invalidates the
    // iterators.
    const auto titleAt = title - barChildren.begin();
    const auto toolbarAt = toolbar - barChildren.begin();
    // A toolbar left without items is removed. Take a bar of back button, title and toolbar, where
    // the only item is leading: the toolbar at 2 is erased and the item inserted at 1, giving back
    // button, item, title. The title stands before the toolbar there, so the erasing does not
    // shift its position.
    if (emptied) barChildren.erase(barChildren.begin() + toolbarAt);
    barChildren.insert(barChildren.begin() + titleAt, std::make_move_iterator(leading.begin()),
                       std::make_move_iterator(leading.end()));
}

// The id is only a view, so it must point to a constant that lives on. The title is localised text
// and is owned.
struct NavigationMenuEntry {
    std::string_view Id;
    std::string Title;
};

// The id goes into the action attribute and comes back as the text of a menu-action event, which
// RunMenuAction compares with the same constants.
Node MenuButton(const NavigationMenuEntry& entry, std::string_view symbol = {}) {
    Node button("button");
    button.Attr("type", "button").Attr("role", "menuitem").Class("k-menu-item").Attr(attr::Action, std::string(entry.Id));
    if (!symbol.empty()) button.Add(SymbolNode(symbol));
    button.AddElement("span", entry.Title);
    return button;
}

// The delete submenu of the record menus: cancel, then the destructive delete.
Node DeleteSubmenu() {
    Node group("div");
    group.Class("k-submenu").Attr("role", "group");
    // This button only opens the submenu and so carries no action; deleting takes a second choice
    // inside it. It is complete before the items are added to the group, which may move it.
    Node& open = group.Add(Node("button"));
    open.Attr("type", "button").Attr("role", "menuitem").Class("k-menu-item").Class("k-destructive");
    open.Attr("aria-haspopup", "menu").Attr("aria-expanded", "false").Attr(attr::Submenu, "");
    open.Add(SymbolNode(DeleteSymbol));
    open.AddElement("span", AppResources::DeleteText());
    Node& items = group.Add(Node("div"));
    items.Class("k-bar-menu").Class("k-submenu-items").Attr("role", "menu").Flag("hidden", true);
    items.Add(MenuButton({MenuActionIds::DeleteCancel, AppResources::CancelButtonText()}, CancelSymbol));
    items.Add(MenuButton({MenuActionIds::Delete, AppResources::DeleteText()}, DeleteConfirmSymbol)).Class("k-destructive");
    return group;
}

// A bar button that opens a pull-down menu; the menu's actions come back as
// "menu-action" events of the navigation page.
Node PullDown(const std::string& itemId, const std::string& title, std::string_view symbol,
              const std::vector<NavigationMenuEntry>& entries, bool withDelete) {
    // The item's id goes on the button, in the pull-down attribute; the wrapper that replaces the
    // toolbar node has no id. The menu starts hidden, and the delete submenu, when asked for,
    // comes last.
    Node wrapper("div");
    wrapper.Class("k-pulldown");
    Node& button = wrapper.Add(Node("button"));
    button.Attr("type", "button").Class("k-toolbar-item").Class("k-pulldown-button").Attr(attr::Pulldown, itemId);
    button.Attr("aria-haspopup", "menu").Attr("aria-expanded", "false");
    DressWithSymbol(button, symbol, title);
    Node& menu = wrapper.Add(Node("div"));
    menu.Class("k-bar-menu").Class("k-pulldown-menu").Attr("role", "menu").Attr("aria-label", title).Flag("hidden", true);
    for (const NavigationMenuEntry& entry : entries) menu.Add(MenuButton(entry));
    if (withDelete) menu.Add(DeleteSubmenu());
    return wrapper;
}

// The page's view model as the menu's view-model kind; null for another kind.
template <class Actions>
std::shared_ptr<Actions> MenuViewModel(const Page& page) {
    // The binding context is taken as a property-changed object and then cast across to the
    // actions interface. The result shares ownership, so the view model cannot go away while the
    // action is being started.
    return std::dynamic_pointer_cast<Actions>(
        page.BindingContext().AsPointer<platform::core::INotifyPropertyChanged>());
}

// Both ends count, and the test relies on the order of the enumerators: a kind inserted between
// these two would become closable as well.
bool IsClosablePageKind(MenuPageKind kind) {
    return kind >= MenuPageKind::Kind3 && kind <= MenuPageKind::Kind7;
}

// Navigation pages: the stock bar, its right items dressed as the system
// draws them, and pull-down menus on the two menu navigation pages.
class SystemIconNavigationRenderer final : public ElementRenderer {
public:
    explicit SystemIconNavigationRenderer(std::shared_ptr<ElementRenderer> base) : base_(std::move(base)) {}

    Node Render(Element& element, RenderContext& context) override {
        auto& navigation = static_cast<NavigationPage&>(element);
        Node node = base_->Render(element, context);
        if (const auto top = navigation.CurrentPage()) {
            // Dressing comes before placing, since it finds an item's node anywhere in the tree by
            // id, and placing then moves the node as it has become. A navigation page with nothing
            // on top keeps the base's drawing.
            ReplaceToolbarItems(navigation, *top, context, node);
            PlaceLeadingItems(*top, context, node);
        }
        return node;
    }

    bool OnEvent(Element& element, const WebEvent& event) override {
        // Menu actions end here even when they are refused; the base never sees them.
        if (event.type == EventType::MenuAction) return RunMenuAction(static_cast<NavigationPage&>(element), event.text);
        return base_->OnEvent(element, event);
    }

private:
    // Dresses each item by the first rule that fits: a system title, then a glyph of its own, then
    // the menus of the two menu pages. An item titled "Add" therefore gets the system symbol even
    // if it has an icon. An item that fits no rule stays as the base drew it.
    static void ReplaceToolbarItems(NavigationPage& navigation, Page& top, RenderContext& context, Node& node) {
        const bool menuA = KindCast<MenuNavigationPageA>(&navigation) != nullptr;
        const bool menuB = KindCast<MenuNavigationPageB>(&navigation) != nullptr;
        const MenuPageKind kind = MenuPageKinds::Get(top);
        for (const auto& item : top.ToolbarItems()) {
            // Secondary items are left as the base drew them.
            if (item->Order() == ToolbarItemOrder::Secondary) continue;
            const std::string id = context.IdOf(*item);
            Node* itemNode = FindById(node, id);
            if (!itemNode) continue;
            const std::string title = item->Text();
            if (const auto system = SystemItemForTitle(title)) {
                if (system->Symbol.empty()) {
                    // Spaces hold the buttons apart; there is nothing to press.
                    Node space("span");
                    // The whole node is replaced, not just its content, so that no button remains
                    // to be pressed or reached with the keyboard.
                    space.Class("k-bar-space").Class(system->Value == 5 ? "k-flexible-space" : "k-fixed-space");
                    space.Attr("aria-hidden", "true");
                    *itemNode = std::move(space);
                } else {
                    DressWithSymbol(*itemNode, system->Symbol, title);
                    // Only system items carry this number; an item dressed by its own glyph does
                    // not.
                    itemNode->Attr(attr::SystemItem, std::to_string(system->Value));
                }
            } else if (const std::string glyph = BarSymbolOf(*item); !glyph.empty()) {
                DressWithSymbol(*itemNode, glyph, title);
            } else if (menuA && kind == MenuPageKind::DocumentList) {
                // The titles on this page are fixed constants, while the menu page below compares
                // with localised texts.
                if (title == MenuToolbarTitles::MenuA)
                    *itemNode = PullDown(id, title, DocumentMenuSymbol,
                                         {{MenuActionIds::Import, AppResources::DocumentImportText()},
                                          {MenuActionIds::Scan, AppResources::DocumentScanText()}},
                                         false);
                else if (title == MenuToolbarTitles::ImageI) DressWithSymbol(*itemNode, CameraSymbol, title);
            } else if (menuB && kind == MenuPageKind::MenuPage) {
                if (title == AppResources::DocumentMenuText())
                    *itemNode = PullDown(id, title, PageMenuSymbol,
                                         {{MenuActionIds::Share, AppResources::MediaShareText()},
                                          {MenuActionIds::Note, AppResources::NoteText()},
                                          {MenuActionIds::Caption, AppResources::MediaCaptionText()}},
                                         true);
                else if (title == AppResources::CloseText()) DressWithSymbol(*itemNode, CloseSymbol, title);
            } else if (menuB && IsClosablePageKind(kind) && title == AppResources::CloseText()) {
                DressWithSymbol(*itemNode, CloseSymbol, title);
            }
        }
    }

    // Runs the chosen action with the current page's view model; an action
    // of a menu the page does not show is refused. Without a view model of
    // the menu's kind every action does nothing (delete included: there is
    // nothing to delete then).
    static bool RunMenuAction(NavigationPage& navigation, const std::string& action) {
        // The page is looked up at the time of the event, as another may have come to the top
        // since the menu was drawn. The tests for navigation page and page kind match those that
        // draw the menus in ReplaceToolbarItems, so the two methods have to change together.
        const auto top = navigation.CurrentPage();
        if (!top) return false;
        const MenuPageKind kind = MenuPageKinds::Get(*top);
        if (KindCast<MenuNavigationPageA>(&navigation) && kind == MenuPageKind::DocumentList) {
            const auto viewModel = MenuViewModel<IDocumentMenuActions>(*top);
            if (action == MenuActionIds::Import) {
                // The action counts as handled even without a view model, because it does belong
                // to the menu shown.
                if (viewModel) StartWork(viewModel->ImportDocumentAsync(), "document menu");
                return true;
            }
            if (action == MenuActionIds::Scan) {
                if (viewModel) StartWork(viewModel->ScanDocumentAsync(), "document menu");
                return true;
            }
            // An id from the other menu ends here: "caption", say, is refused on the document
            // list.
            return false;
        }
        if (KindCast<MenuNavigationPageB>(&navigation) && kind == MenuPageKind::MenuPage) {
            const auto viewModel = MenuViewModel<IMenuPageActions>(*top);
            if (action == MenuActionIds::Share) {
                if (viewModel) StartWork(viewModel->ShareAsync(), "page menu");
                return true;
            }
            if (action == MenuActionIds::Caption) {
                if (viewModel) StartWork(viewModel->EditCaptionAsync(), "page menu");
                return true;
            }
            if (action == MenuActionIds::Delete) {
                if (viewModel) StartWork(viewModel->DeleteAsync(), "page menu");
                return true;
            }
            // The note and cancel actions only close the menu.
            return action == MenuActionIds::Note || action == MenuActionIds::DeleteCancel;
        }
        // No menu is drawn for this pairing of navigation page and page kind, so every action is
        // refused.
        return false;
    }

    std::shared_ptr<ElementRenderer> base_;
};

// Tabbed pages: each tab's selected icon by its name, and the symbols of
// the first five tabs by their tags.
class TabBarRenderer final : public ElementRenderer {
public:
    explicit TabBarRenderer(std::shared_ptr<ElementRenderer> base) : base_(std::move(base)) {}

    Node Render(Element& element, RenderContext& context) override {
        auto& tabs = static_cast<TabbedPage&>(element);
        Node node = base_->Render(element, context);
        Node* bar = nullptr;
        for (Node& child : node.Children())
            if (child.HasClass("k-tabbar")) bar = &child;
        if (!bar) return node;
        for (Node& tab : bar->Children()) {
            // The attribute is read instead of counting the children, so a node in the bar without
            // an index is passed over and does not shift the tabs after it.
            const auto index = tab.Find(attr::Index.View());
            if (!index) continue;
            const int tag = std::stoi(*index);
            // One number serves twice: as the page's place among the tabs and as the tag that
            // picks the symbol.
            const auto& page = tabs.Children()[static_cast<std::size_t>(tag)];
            // The picture's address is set first, and for tags 0 to 4 the picture is then replaced
            // by a symbol. The new address therefore shows only from the sixth tab on, while the
            // selected-icon attribute stays on any tab with a file icon.
            UpdateSelectedImage(tab, *page, page == tabs.CurrentPage(), context);
            ApplySystemTabImage(tab, tag);
        }
        return node;
    }

    bool OnEvent(Element& element, const WebEvent& event) override { return base_->OnEvent(element, event); }

private:
    static void UpdateSelectedImage(Node& tab, const Page& page, bool selected, RenderContext& context) {
        // Icons of another kind have no file name to derive a selected one from, so such a tab is
        // left as it is.
        const auto icon = std::dynamic_pointer_cast<platform::forms::FileImageSource>(page.IconImageSource());
        if (!icon || icon->File().empty()) return;
        const std::string selectedName = SelectedIconName(icon->File());
        // Written for unselected tabs too; only the change of picture below is kept to the current
        // one.
        tab.Attr(attr::SelectedIcon, selectedName);
        if (!selected) return;
        const auto selectedSource = platform::forms::ImageSource::FromFile(selectedName);
        const std::string url = context.Images().UrlOf(*selectedSource);
        // Without an address for the selected picture, the tab keeps the plain one that the base
        // drew.
        if (url.empty()) return;
        for (Node& child : tab.Children())
            if (child.Tag() == "img") child.Attr("src", url);
    }

    static void ApplySystemTabImage(Node& tab, int tag) {
        const std::string_view symbol = TabSymbol(tag);
        if (symbol.empty()) return;
        // The pictures go before the symbol comes in, so the tab never shows both. The symbol is
        // put first, ahead of the title.
        std::erase_if(tab.Children(), [](const Node& child) { return child.Tag() == "img"; });
        tab.Children().insert(tab.Children().begin(), SymbolNode(symbol));
        // The second tab also gets a title of its own, whatever its page is called. The text is
        // replaced inside the title node, which keeps its class.
        if (tag != 1) return;
        for (Node& child : tab.Children()) {
            if (!child.HasClass("k-tab-title")) continue;
            child.Children().clear();
            child.AddText(AppResources::ScheduledServicesText());
        }
    }

    std::shared_ptr<ElementRenderer> base_;
};

// The menu container: the page, and over it the slide-over menu, the
// dimming backdrop and the popup that its handler places.
class MenuContainerPageRenderer final : public ElementRenderer, public ISlideMenuRenderer {
public:
    // The handler is given this renderer and exists from the start, so it can set the callbacks
    // before the first render calls them. Each is tested before its call, as it may be unset.
    explicit MenuContainerPageRenderer(std::shared_ptr<ElementRenderer> base)
        : base_(std::move(base)), handler_(*this) {}

    void OnFirstRender(Element& element) override {
        // The handler is told of the element first and of the appearing last, once the page's
        // disappearing is being listened to.
        if (ElementChangedCallback) ElementChangedCallback(&element);
        // Kept on the page after the renderer is gone: does nothing then.
        static_cast<MenuContainerPage&>(element).Disappearing.Add([alive = lifetime_.Watch(), this](Page&) {
            if (alive && ViewDidDisappearCallback) ViewDidDisappearCallback();
        });
        if (ViewDidAppearCallback) ViewDidAppearCallback();
    }

    Node Render(Element& element, RenderContext& context) override {
        // Comes before any drawing, so that whatever the handler changes in this call is already
        // in the menu, backdrop and popup state read below.
        if (ViewDidLayoutSubviewsCallback) ViewDidLayoutSubviewsCallback();

        Node node = base_->Render(element, context);
        node.Class("k-menu-container");
        MenuView* menu = handler_.Menu();
        // The layers are added from the bottom up: page, backdrop, drawer, popup. A later node
        // lies over an earlier one unless the stylesheet says otherwise.
        if (const auto& backdrop = handler_.Backdrop()) {
            Node& layer = node.Add(Node("div"));
            layer.Class("k-backdrop").Attr(attr::Backdrop, handler_.BackdropForPopup() ? "popup" : "menu");
            // Only a backdrop that serves the menu takes the full-window class; one behind a popup
            // does not, even if the menu fills the window.
            if (menu && menu->IsFullWindow && !handler_.BackdropForPopup()) layer.Class("k-full-window");
            layer.Style("background-color", CssColor(*backdrop));
        }
        // The menu can exist without being on screen, and then no drawer is drawn at all.
        if (menu && handler_.MenuOnScreen()) node.Add(Drawer(*menu, context));
        if (PopupView* popup = handler_.CurrentPopup()) {
            const MenuRect& frame = handler_.PopupFrame();
            Node& layer = node.Add(Node("div"));
            layer.Class("k-popup").Attr("role", "dialog").Attr("aria-modal", "true");
            // The popup's place and size are taken from the handler's frame at each render; this
            // renderer keeps no copy.
            Place(layer, frame);
            layer.Add(context.Render(*popup));
        }
        return node;
    }

    // "drawer" events: a drag of the menu ("begin", "move", "end" with the
    // point and the touch count) or a tap on the backdrop.
    bool OnEvent(Element& element, const WebEvent& event) override {
        if (event.type != EventType::Drawer) return base_->OnEvent(element, event);
        if (event.text == "backdrop") {
            // The handler is asked what the backdrop serves now, and the attribute written at the
            // last render is not consulted.
            if (handler_.BackdropForPopup()) handler_.RequestHidePopup();
            else handler_.RequestHideMenu();
            return true;
        }
        // The handler takes the phase of a drag as 1, 2 or 3; 0 stands for an unknown word and is
        // refused.
        const int state = event.text == "begin" ? 1 : event.text == "move" ? 2 : event.text == "end" ? 3 : 0;
        // A drag needs its point while it begins and moves, but may end without one. A "move" with
        // a single number is refused, while an "end" with no numbers goes on as the point 0, 0
        // with one touch.
        if (state == 0 || (state != 3 && event.numbers.size() < 2)) return false;
        const double x = event.numbers.size() > 0 ? event.numbers[0] : 0;
        const double y = event.numbers.size() > 1 ? event.numbers[1] : 0;
        const int touches = event.numbers.size() > 2 ? static_cast<int>(event.numbers[2]) : 1;
        handler_.HandleMenuPan(state, x, y, touches);
        return true;
    }

    const SlideMenuHandler& Handler() const noexcept { return handler_; }

private:
    static void Place(Node& node, const MenuRect& frame) {
        node.Style("left", CssPx(frame.Left)).Style("top", CssPx(frame.Top));
        node.Style("width", CssPx(frame.Width())).Style("height", CssPx(frame.Height()));
    }

    // Draws the menu in the place the handler gives it. The drawer has two separate signs of being
    // away: the attribute says "hidden" when the menu is not pulled out, while the hidden flag,
    // set by MenuHidden, takes it off the page altogether.
    Node Drawer(MenuView& menu, RenderContext& context) {
        const MenuDragHelper* helper = handler_.DragHelper();
        const bool shown = helper && helper->IsShown();
        Node drawer("div");
        drawer.Class("k-drawer").Attr(attr::Drawer, shown ? "shown" : "hidden");
        if (menu.IsFullWindow) drawer.Class("k-full-window");
        if (handler_.MenuHidden()) drawer.Flag("hidden", true);
        // A drawer that is not pulled out must not count as a modal dialog, or screen readers
        // would treat the page behind it as out of reach.
        if (shown) drawer.Attr("role", "dialog").Attr("aria-modal", "true");
        Place(drawer, handler_.MenuFrame());
        // The menu's own time in milliseconds becomes the length of the transition, so 250 gives
        // "250ms".
        drawer.Style("transition-duration", std::to_string(menu.AnimationTimeMilliseconds) + "ms");
        // Off screen, the menu's controls are out of the Tab order; the drawer
        // itself still takes the finger that pulls it out.
        Node content = context.Render(menu);
        if (!shown) content.Flag("inert", true);
        drawer.Add(std::move(content));
        return drawer;
    }

    std::shared_ptr<ElementRenderer> base_;
    SlideMenuHandler handler_;
    // Declared last, so it is destroyed first: by the time the handler goes, the page's
    // disappearing callback already finds the renderer gone.
    platform::core::Lifetime lifetime_;
};

} // namespace

// The default is false, so an item that nobody has marked stays in the toolbar.
const platform::forms::BindableProperty BarItemPlacement::IsLeadingProperty =
    platform::forms::BindableProperty::CreateAttached<bool, BarItemPlacement>("IsLeadingBarItem", false);

bool BarItemPlacement::IsLeading(const platform::forms::BindableObject& item) {
    return item.GetValue<bool>(IsLeadingProperty);
}

void BarItemPlacement::SetIsLeading(platform::forms::BindableObject& item, bool leading) {
    item.SetValue(IsLeadingProperty, leading);
}

// The title has to match exactly, including case: "Trash" is found and "trash" is not. No result
// means that the caller goes on to its other rules.
std::optional<SystemBarItem> SystemItemForTitle(std::string_view title) {
    for (const SystemBarItem& item : SystemItems)
        if (item.Title == title) return item;
    return std::nullopt;
}

// Covers the first five tabs. Any other tag gives an empty name, and the tab then keeps the
// picture that the base drew.
std::string_view TabSymbol(int tag) {
    switch (tag) {
    case 0: return "mileage";
    case 1: return "service";
    case 2: return "fuel";
    case 3: return "engine";
    case 4: return "ellipsis";
    default: return {};
    }
}

std::string SelectedIconName(std::string iconName) {
    // Replaces every occurrence and leaves a name without one unchanged. In "fuel-outline.png" the
    // part is found at 4, which gives "fuel-filled.png"; the search goes on at 11, just behind the
    // new part, so inserted text is not searched again.
    for (std::size_t at = iconName.find(IconPlainPart); at != std::string::npos;
         at = iconName.find(IconPlainPart, at + IconSelectedPart.size()))
        iconName.replace(at, IconPlainPart.size(), IconSelectedPart);
    return iconName;
}

// The two menu navigation pages have no entry of their own; the navigation renderer tells them
// apart by kind while it draws. The container is the only one that also passes a kind, that of a
// content page.
void RegisterNavigationRenderers(WebRendererRegistry& registry) {
    RegisterOver<NavigationPage, SystemIconNavigationRenderer>(registry);
    RegisterOver<TabbedPage, TabBarRenderer>(registry);
    RegisterOver<MenuContainerPage, MenuContainerPageRenderer>(registry, platform::forms::ContentPage::StaticKind);
}

} // namespace kelo::head
