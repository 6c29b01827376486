/*
 * Builds small page trees, draws them through a Screen that has the head's renderers registered,
 * and checks the ids, classes and data attributes of the nodes that come back. Input goes the
 * other way: a test sends a web event addressed by element id and then looks at tap counters,
 * recorded calls, or a fresh drawing. The page has to be made the application's main page, or
 * pushed as a modal, before it is drawn. A drawing is a snapshot, so a test that changes state
 * must draw again to see the effect.
 */
#include "head/renderers/NavigationRenderers.h"

#include "head/app/SlideMenuHandler.h"
#include "head/native/SheetControllers.h"
#include "head/renderers/HeadRenderers.h"
#include "head/renderers/SymbolIcons.h"

#include "platform/async/Dispatcher.h"
#include "shared/base/ObservableBase.h"
#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/TabbedPage.h"
#include "platform/web/WebEvent.h"
#include "platform/web/render/Screen.h"
#include "shared/app/AppResources.h"
#include "shared/ui/MenuContainer.h"
#include "shared/ui/MenuNavigationPages.h"
#include "shared/ui/NavigationPages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<platform::forms::Label> LabelWithText(std::string text) {
    auto label = std::make_shared<platform::forms::Label>();
    label->SetText(std::move(text));
    return label;
}

using namespace platform::forms;
using kelo::MenuContainerPage;
using kelo::MenuPageKind;
using kelo::MenuPageKinds;
using kelo::MenuView;
using kelo::PopupView;
using kelo::head::MenuActionIds;
using platform::web::EventType;
using platform::web::Node;
using platform::web::WebEvent;

// Gives file images a predictable address, so that "tab5-outline.png" can be expected as
// "/f/tab5-outline.png". Other kinds of source, such as a font glyph, fail the pointer cast and
// get an empty address.
class FileImageUrls final : public platform::web::IImageUrls {
public:
    std::string UrlOf(const ImageSource& source) override {
        const auto* file = dynamic_cast<const FileImageSource*>(&source);
        return file ? "/f/" + file->File() : std::string();
    }
};

// Stands in for the document list's view model. It has to be both an ObservableBase, which is the
// type the tests store as binding context, and an IDocumentMenuActions, which holds the methods
// the menu's actions end in.
class RecordingDocumentMenu final : public kelo::ObservableBase, public kelo::IDocumentMenuActions {
public:
    // The co_return makes this a coroutine although it awaits nothing. The entry is written when
    // the body runs, and the tests read the list after Send has drained the dispatcher.
    platform::async::Task<> ImportDocumentAsync() override {
        calls.push_back("import");
        co_return;
    }
    platform::async::Task<> ScanDocumentAsync() override {
        calls.push_back("scan");
        co_return;
    }
    // Entries stand in the order the methods ran, so comparing the whole vector checks order and
    // count together.
    std::vector<std::string> calls;
};

// The counterpart for a menu page. It has methods for share, caption and delete; the menu's note
// and cancel entries have no method here and so can leave no trace in the list.
class RecordingPageMenu final : public kelo::ObservableBase, public kelo::IMenuPageActions {
public:
    platform::async::Task<> ShareAsync() override {
        calls.push_back("share");
        co_return;
    }
    platform::async::Task<> EditCaptionAsync() override {
        calls.push_back("caption");
        co_return;
    }
    platform::async::Task<> DeleteAsync() override {
        calls.push_back("delete");
        co_return;
    }
    std::vector<std::string> calls;
};

// Holds one application and one screen per test, with helpers to add bar items, draw an element
// and send it an event. Google Test builds a new fixture for each test, so bars and pages do not
// carry over.
class NavigationRenderersTest : public ::testing::Test {
protected:
    // The renderers are registered here, before a test can draw anything, because the screen looks
    // to its registry for the renderer of an element.
    NavigationRenderersTest() : screen(app, images) { kelo::head::RegisterHeadRenderers(screen.Renderers()); }

    // The counter is captured as a pointer, so it must outlive the item; with the default null,
    // taps go uncounted. The item is returned because its element id is the key to finding its
    // button in the drawing.
    std::shared_ptr<ToolbarItem> AddItem(Page& page, std::string title, int* taps = nullptr) {
        auto item = std::make_shared<ToolbarItem>(std::move(title), "", [taps] {
            if (taps) ++*taps;
        });
        page.ToolbarItems().Add(item);
        return item;
    }

    // The element's node as the screen draws it now.
    Node Drawn(Element& element) {
        // Regions are rendered before the element is drawn. The node is returned by value, and the
        // searches give pointers into it, so tests keep it in a local for as long as they use
        // those pointers.
        screen.RenderRegions();
        return screen.Draw(element);
    }

    // Returns the screen's own answer on whether the event was taken, which is separate from
    // whether it had an effect. The element needs an id the screen knows, so tests draw before
    // they send.
    bool Send(Element& element, platform::web::EventType type, std::string text = {}, std::vector<double> numbers = {}) {
        WebEvent event;
        event.type = type;
        event.id = platform::web::Screen::ElementId(element);
        event.text = std::move(text);
        event.numbers = std::move(numbers);
        const bool taken = screen.Apply(event);
        // Handlers may start asynchronous work. Draining the dispatcher here lets a test check the
        // outcome on the line after Send; without it, recorded calls and closed sheets could still
        // be pending.
        platform::async::Dispatcher::Main().RunUntilIdle();
        return taken;
    }

    // Null when no node has the id, which is how the tests see that an item was not drawn as a
    // button.
    static const Node* ById(const Node& node, const std::string& id) { return node.FindBy("id", id); }

    // Every symbol drawn is one of the icon set's.
    static void ExpectKnownSymbols(const Node& node) {
        for (const Node* svg : node.FindAll("svg"))
            EXPECT_TRUE(kelo::head::HasSymbol(*svg->Find("data-symbol"))) << *svg->Find("data-symbol");
    }

    // Lists the data-action values in the order the buttons are found. Buttons without that
    // attribute, such as plain bar items, are skipped, so the result is the menu's entries alone.
    static std::vector<std::string> Actions(const Node& node) {
        std::vector<std::string> actions;
        for (const Node* button : node.FindAll("button"))
            if (const auto action = button->Find("data-action")) actions.push_back(*action);
        return actions;
    }

    // The order of these members matters: the screen is constructed from the application and the
    // image addresses, so both must be declared before it. Destruction runs in reverse, so the
    // screen goes first.
    Application app;
    FileImageUrls images;
    platform::web::Screen screen;
};

// The item's title alone selects the symbol: nothing else about the item differs between the
// cases. Tapping the drawn button must still run the command given to the item.
TEST_F(NavigationRenderersTest, SystemItemTitlesBecomeSymbolButtonsWithTheSameCommand) {
    struct Case {
        const char* title;
        const char* value;
        const char* symbol; // null for the spaces
    };
    const Case cases[] = {
        {"Add", "4", "add"},            {"Refresh", "13", "refresh"},   {"Trash", "16", "trash"},
        {"Action", "9", "share"},       {"FixedSpace", "6", nullptr},   {"PageCurl", "23", "page-curl"},
        {"Organize", "10", "organize"}, {"FlexibleSpace", "5", nullptr}, {"Stop", "14", "stop"},
    };
    // Each case makes its own page and replaces the main page, so one screen serves the whole
    // table and the tap counter starts at zero every time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto root = std::make_shared<ContentPage>();
        int taps = 0;
        auto item = AddItem(*root, c.title, &taps);
        auto navigation = std::make_shared<NavigationPage>(root);
        app.SetMainPage(navigation);
        const Node node = Drawn(*navigation);
        const Node* button = ById(node, platform::web::Screen::ElementId(*item));
        // A space is drawn as a filler without the item's id, so the lookup by id must fail. What
        // has to exist instead is a node with the class of its kind.
        if (!c.symbol) {
            EXPECT_EQ(button, nullptr);
            // The value is a char pointer, so it is compared with a std::string to compare text
            // and not addresses. "5" expects "k-bar-space k-flexible-space"; the other space, "6",
            // expects "k-bar-space k-fixed-space".
            EXPECT_EQ(node.FindBy("class", std::string("k-bar-space ") + (c.value == std::string("5") ? "k-flexible-space" : "k-fixed-space")) != nullptr, true);
            // A space has no button, so the checks on symbol, text and tap below do not apply to
            // it.
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(*button->Find("data-system-item"), c.value);
        EXPECT_EQ(*button->Find("data-symbol"), c.symbol);
        // The title stays as the button's text for screen readers.
        EXPECT_EQ(button->InnerText(), c.title);
        ExpectKnownSymbols(*button);
        EXPECT_TRUE(Send(*item, EventType::Tap));
        EXPECT_EQ(taps, 1);
    }
}

// "+" is not one of the titles that select a symbol, so the button keeps the stock class and shows
// its title as plain text.
TEST_F(NavigationRenderersTest, OtherTitlesAndPagesWithoutItemsKeepTheStockBar) {
    auto root = std::make_shared<ContentPage>();
    auto item = AddItem(*root, "+");
    auto navigation = std::make_shared<NavigationPage>(root);
    app.SetMainPage(navigation);
    const Node node = Drawn(*navigation);
    const Node* button = ById(node, platform::web::Screen::ElementId(*item));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->HasClass("k-toolbar-item"));
    EXPECT_FALSE(button->HasClass("k-symbol-item"));
    EXPECT_EQ(button->InnerText(), "+");
}

// Cancel is added after Save, so finding it in front of the title shows that the leading mark
// decides the place and not the order of adding.
TEST_F(NavigationRenderersTest, ALeadingItemStandsBeforeTheTitleAndStillTakesItsTap) {
    auto root = std::make_shared<ContentPage>();
    root->SetTitle("Note");
    int cancelTaps = 0;
    auto save = AddItem(*root, "Save");
    auto cancel = AddItem(*root, "Cancel", &cancelTaps);
    kelo::head::BarItemPlacement::SetIsLeading(*cancel, true);
    auto navigation = std::make_shared<NavigationPage>(root);
    app.SetMainPage(navigation);
    const Node node = Drawn(*navigation);
    const Node* bar = node.FindBy("class", "k-navbar");
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> order;
    // Cancel is matched by a child's own id, so it must be a direct child of the bar. Save is
    // searched for inside a child, because trailing items may sit in a group. Children that match
    // nothing add no entry, which leaves just the three positions to compare.
    for (const Node& child : bar->Children()) {
        if (child.HasClass("k-title")) order.push_back("title");
        else if (child.Find("id") == platform::web::Screen::ElementId(*cancel)) order.push_back("cancel");
        else if (child.FindBy("id", platform::web::Screen::ElementId(*save))) order.push_back("save");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"cancel", "title", "save"}));
    // Being moved to the front must not cost the item its id or its command.
    EXPECT_TRUE(Send(*cancel, EventType::Tap));
    EXPECT_EQ(cancelTaps, 1);
}

// Here the icon selects the symbol and the title does not: "Take a photo" becomes the camera
// because its glyph is named "camera".
TEST_F(NavigationRenderersTest, AnItemWhoseIconIsAGlyphOfTheSymbolSetIsDrawnAsThatSymbol) {
    auto root = std::make_shared<ContentPage>();
    const auto withGlyph = [&](std::string title, std::string glyph) {
        auto item = AddItem(*root, std::move(title));
        auto icon = std::make_shared<FontImageSource>();
        icon->SetGlyph(std::move(glyph));
        item->SetIconImageSource(std::move(icon));
        return item;
    };
    auto camera = withGlyph("Take a photo", "camera");
    // A glyph the symbol set does not hold must fall back to the stock button with its title, not
    // to an empty symbol.
    auto unknown = withGlyph("Other", "no-such-symbol");
    auto navigation = std::make_shared<NavigationPage>(root);
    app.SetMainPage(navigation);
    const Node node = Drawn(*navigation);
    const Node* button = ById(node, platform::web::Screen::ElementId(*camera));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->HasClass("k-symbol-item"));
    EXPECT_EQ(*button->Find("data-symbol"), "camera");
    EXPECT_EQ(button->InnerText(), "Take a photo") << "named for screen readers";
    ExpectKnownSymbols(*button);
    const Node* other = ById(node, platform::web::Screen::ElementId(*unknown));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->HasClass("k-symbol-item"));
    EXPECT_EQ(other->InnerText(), "Other");
}

// Three things combine here: the page kind set on the root, the item titles, and the type of the
// navigation page. The item titled MenuA becomes a pulldown, the one titled ImageI becomes a
// symbol button, and any other title stays text.
TEST_F(NavigationRenderersTest, TheDocumentListGetsMenuAAndTheCameraSymbol) {
    auto root = std::make_shared<ContentPage>();
    MenuPageKinds::Set(*root, MenuPageKind::DocumentList);
    auto viewModel = std::make_shared<RecordingDocumentMenu>();
    // The cast fixes the type stored in the Value to a pointer to ObservableBase, whichever view
    // model is used. The renderer therefore has to find the action interface from that base.
    root->SetBindingContext(Value(std::static_pointer_cast<kelo::ObservableBase>(viewModel)));
    auto menuItem = AddItem(*root, std::string(kelo::MenuToolbarTitles::MenuA));
    auto camera = AddItem(*root, std::string(kelo::MenuToolbarTitles::ImageI));
    auto other = AddItem(*root, "Other");
    auto navigation = std::make_shared<kelo::MenuNavigationPageA>(root);
    app.SetMainPage(navigation);
    const Node node = Drawn(*navigation);

    // The pulldown is found by data-pulldown, which carries the id of the item it replaces.
    const Node* pulldown = node.FindBy("data-pulldown", platform::web::Screen::ElementId(*menuItem));
    ASSERT_NE(pulldown, nullptr);
    EXPECT_EQ(*pulldown->Find("aria-haspopup"), "menu");
    EXPECT_EQ(*pulldown->Find("data-symbol"), "menu-shared");
    EXPECT_EQ(Actions(node), (std::vector<std::string>{std::string(MenuActionIds::Import), std::string(MenuActionIds::Scan)}));
    EXPECT_EQ(*ById(node, platform::web::Screen::ElementId(*camera))->Find("data-symbol"), "menu-second");
    EXPECT_EQ(ById(node, platform::web::Screen::ElementId(*other))->InnerText(), "Other");
    ExpectKnownSymbols(node);

    // A menu action is addressed to the navigation page, with the action's id as the event's text.
    // Scan is sent first although Import is listed first, so the recorded order must follow the
    // events and not the menu.
    EXPECT_TRUE(Send(*navigation, EventType::MenuAction, std::string(MenuActionIds::Scan)));
    EXPECT_TRUE(Send(*navigation, EventType::MenuAction, std::string(MenuActionIds::Import)));
    EXPECT_EQ(viewModel->calls, (std::vector<std::string>{"scan", "import"}));
    // Menu B's actions are not on this bar.
    EXPECT_FALSE(Send(*navigation, EventType::MenuAction, std::string(MenuActionIds::Share)));
}

// Covers the second menu: the order of its entries, the marking of the destructive ones, and what
// each entry calls on the view model.
TEST_F(NavigationRenderersTest, MenuBListsItsActionsThenTheDestructiveDeleteSubmenu) {
    auto root = std::make_shared<ContentPage>();
    MenuPageKinds::Set(*root, MenuPageKind::MenuPage);
    auto viewModel = std::make_shared<RecordingPageMenu>();
    root->SetBindingContext(Value(std::static_pointer_cast<kelo::ObservableBase>(viewModel)));
    auto menuItem = AddItem(*root, kelo::AppResources::DocumentMenuText());
    auto close = AddItem(*root, kelo::AppResources::CloseText());
    auto navigation = std::make_shared<kelo::MenuNavigationPageB>(root);
    app.SetMainPage(navigation);
    const Node node = Drawn(*navigation);

    const Node* pulldown = node.FindBy("data-pulldown", platform::web::Screen::ElementId(*menuItem));
    ASSERT_NE(pulldown, nullptr);
    // The list has exactly five entries, in drawing order. The submenu's heading is not among
    // them, so it opens the choice between cancel and delete without being an action itself.
    EXPECT_EQ(Actions(node), (std::vector<std::string>{std::string(MenuActionIds::Share), std::string(MenuActionIds::Note),
                                                       std::string(MenuActionIds::Caption),
                                                       std::string(MenuActionIds::DeleteCancel),
                                                       std::string(MenuActionIds::Delete)}));
    const Node* submenu = node.FindBy("class", "k-submenu");
    ASSERT_NE(submenu, nullptr);
    // The first child is the submenu's heading. It is marked destructive as well as the confirming
    // entry, so the warning shows before the submenu is opened.
    EXPECT_EQ(submenu->Children()[0].InnerText(), kelo::AppResources::DeleteText());
    EXPECT_TRUE(submenu->Children()[0].HasClass("k-destructive"));
    const Node* confirm = node.FindBy("data-action", std::string(MenuActionIds::Delete));
    EXPECT_TRUE(confirm->HasClass("k-destructive"));
    EXPECT_EQ(*ById(node, platform::web::Screen::ElementId(*close))->Find("data-symbol"), "close");
    ExpectKnownSymbols(node);

    // The note and cancel only close the menu.
    for (const auto action : {MenuActionIds::Note, MenuActionIds::DeleteCancel, MenuActionIds::Share,
                              MenuActionIds::Caption, MenuActionIds::Delete})
        EXPECT_TRUE(Send(*navigation, EventType::MenuAction, std::string(action)));
    // Five events were taken but three calls are recorded, in the order sent: share, caption,
    // delete.
    EXPECT_EQ(viewModel->calls, (std::vector<std::string>{"share", "caption", "delete"}));

    // With a view model of another kind every action does nothing.
    auto stranger = std::make_shared<RecordingDocumentMenu>();
    // The context is swapped after the drawing and nothing is drawn again, so the action must go
    // by the view model that is current when the event arrives.
    root->SetBindingContext(Value(std::static_pointer_cast<kelo::ObservableBase>(stranger)));
    // The event still counts as taken, since Delete belongs to this bar. That differs from Share
    // on the first menu's bar, which is refused because the bar has no such action.
    EXPECT_TRUE(Send(*navigation, EventType::MenuAction, std::string(MenuActionIds::Delete)));
    EXPECT_EQ(viewModel->calls.size(), 3u);
    EXPECT_TRUE(stranger->calls.empty());
}

// Runs each page kind from 3 to 7 under both navigation pages. The same title gives the close
// symbol under MenuNavigationPageB and a plain button under MenuNavigationPageA.
TEST_F(NavigationRenderersTest, ClosablePagesShowTheCloseSymbolOnTheSecondMenuBarOnly) {
    for (const int kind : {3, 4, 5, 6, 7}) {
        auto root = std::make_shared<ContentPage>();
        MenuPageKinds::Set(*root, static_cast<MenuPageKind>(kind));
        auto close = AddItem(*root, kelo::AppResources::CloseText());
        auto navigation = std::make_shared<kelo::MenuNavigationPageB>(root);
        app.SetMainPage(navigation);
        const Node node = Drawn(*navigation);
        EXPECT_EQ(*ById(node, platform::web::Screen::ElementId(*close))->Find("data-symbol"), "close") << kind;

        // A second page with its own item is built, so the type of the navigation page is the one
        // difference between the two drawings.
        auto plainRoot = std::make_shared<ContentPage>();
        MenuPageKinds::Set(*plainRoot, static_cast<MenuPageKind>(kind));
        auto plainClose = AddItem(*plainRoot, kelo::AppResources::CloseText());
        auto plain = std::make_shared<kelo::MenuNavigationPageA>(plainRoot);
        app.SetMainPage(plain);
        const Node plainNode = Drawn(*plain);
        const Node* plainButton = ById(plainNode, platform::web::Screen::ElementId(*plainClose));
        ASSERT_NE(plainButton, nullptr);
        EXPECT_FALSE(plainButton->Find("data-symbol"));
    }
}

// Six tabs are used because five have a symbol: the sixth shows what happens past the end of the
// list. A tab's position serves as its tag.
TEST_F(NavigationRenderersTest, TheTabBarShowsTheSymbolsOfTheFirstFiveTagsAndSelectedIcons) {
    auto tabs = std::make_shared<TabbedPage>();
    for (int i = 0; i < 6; ++i) {
        auto page = std::make_shared<ContentPage>();
        page->SetTitle("Tab " + std::to_string(i));
        page->SetIconImageSource(ImageSource::FromFile("tab" + std::to_string(i) + "-outline.png"));
        tabs->Children().Add(page);
    }
    app.SetMainPage(tabs);
    const Node node = Drawn(*tabs);
    // Indexed by tag, so tag 0 expects "mileage" and tag 4 expects "ellipsis".
    const std::vector<std::string> symbols{"mileage", "service", "fuel", "engine", "ellipsis"};
    const Node* bar = node.FindBy("role", "tablist");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Children().size(), 6u);
    for (int tag = 0; tag < 6; ++tag) {
        SCOPED_TRACE(tag);
        const Node& tab = bar->Children()[static_cast<std::size_t>(tag)];
        const Node* symbol = tab.FindBy("class", "k-symbol");
        // The symbol takes the place of the page's own icon, so a tab with a symbol must hold no
        // img as well.
        if (tag < 5) {
            ASSERT_NE(symbol, nullptr);
            EXPECT_EQ(*symbol->Find("data-symbol"), symbols[static_cast<std::size_t>(tag)]);
            EXPECT_TRUE(tab.FindAll("img").empty());
        } else {
            EXPECT_EQ(symbol, nullptr);
            // The selected tab is the first: this one keeps the toolkit's image.
            EXPECT_EQ(*tab.FindAll("img").at(0)->Find("src"), "/f/tab5-outline.png");
        }
        // Derived from the icon's file name by putting "filled" for "outline": "tab3-outline.png"
        // gives "tab3-filled.png". The sixth tab has it too, although it has no symbol.
        EXPECT_EQ(*tab.Find("data-selected-icon"), "tab" + std::to_string(tag) + "-filled.png");
    }
    // The tab with tag 1 is named from the resources, not from its page's title "Tab 1". Its
    // neighbour keeps its own title.
    EXPECT_EQ(bar->Children()[1].InnerText(), kelo::AppResources::ScheduledServicesText());
    EXPECT_EQ(bar->Children()[2].InnerText(), "Tab 2");
    ExpectKnownSymbols(*bar);
    // Each occurrence of "outline" is replaced, not just the last one before the extension.
    EXPECT_EQ(kelo::head::SelectedIconName("a-outline-b-outline"), "a-filled-b-filled");
}

// Adds a container page with a side menu and one popup named "info", already set as the main page,
// to the helpers of the base fixture.
class MenuContainerRendererTest : public NavigationRenderersTest {
protected:
    MenuContainerRendererTest() {
        // The expected pixel values below are worked out from this width and height. Both are
        // static members, so they stay set after the test ends.
        kelo::head::SlideMenuHandler::MainScreenWidth = 390;
        kelo::head::SlideMenuHandler::MainScreenHeight = 844;
        page = std::make_shared<MenuContainerPage>();
        menu = std::make_shared<MenuView>();
        menu->BackdropColor = platform::core::Color(0, 0, 0, 0.5);
        menu->SetContent(LabelWithText("Menu"));
        page->SetMenu(menu);
        popup = std::make_shared<PopupView>();
        popup->LeftMargin = 20;
        // The margins and height come back directly in the popup's style; its width is not set
        // here and follows from the screen width.
        popup->TopMargin = 40;
        popup->RequestedHeight = 200;
        popup->SetBackgroundColor(platform::core::Color(0, 0, 0, 0.25));
        page->AddPopup("info", popup);
        app.SetMainPage(page);
    }

    std::shared_ptr<MenuContainerPage> page;
    std::shared_ptr<MenuView> menu;
    std::shared_ptr<PopupView> popup;
};

// Follows one menu through a whole cycle: hidden, dragged, shown, and hidden again by a tap on the
// backdrop.
TEST_F(MenuContainerRendererTest, TheMenuIsDraggedOpenAndTappedClosed) {
    Node node = Drawn(*page);
    const Node* drawer = node.FindBy("class", "k-drawer");
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(*drawer->Find("data-drawer"), "hidden");
    EXPECT_TRUE(drawer->Children().at(0).Find("inert")) << "the hidden menu's controls are out of reach";
    // The width is 312, which is 80 % of 390, and the left edge at -312 puts the hidden drawer
    // exactly one width outside the screen. The height is the full 844.
    EXPECT_EQ(*drawer->Find("style"), "left:-312px;top:0px;width:312px;height:844px;transition-duration:250ms;");
    EXPECT_EQ(node.FindBy("class", "k-backdrop"), nullptr);

    // Begin at the menu's edge, move 200 to the right (64 % out), end: shown.
    EXPECT_TRUE(Send(*page, EventType::Drawer, "begin", {0, 300, 1}));
    EXPECT_TRUE(Send(*page, EventType::Drawer, "move", {200, 300, 1}));
    node = Drawn(*page);
    // During the drag the backdrop is already drawn, yet the drawer still reports "hidden": the
    // state changes when the drag ends, not while it moves.
    const Node* backdrop = node.FindBy("data-backdrop", "menu");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_NE(backdrop->Find("style")->find("background-color"), std::string::npos);
    EXPECT_EQ(*node.FindBy("class", "k-drawer")->Find("data-drawer"), "hidden");
    // The end event carries no numbers, so the outcome rests on the moves before it.
    EXPECT_TRUE(Send(*page, EventType::Drawer, "end", {}));
    node = Drawn(*page);
    // The pointer must be looked up again, because assigning the new drawing to node replaced the
    // tree that the old pointer led into.
    drawer = node.FindBy("class", "k-drawer");
    EXPECT_EQ(*drawer->Find("data-drawer"), "shown");
    EXPECT_FALSE(drawer->Children().at(0).Find("inert"));
    EXPECT_EQ(*drawer->Find("role"), "dialog");
    EXPECT_NE(drawer->FindBy("class", "k-label"), nullptr) << "the menu's own view is drawn in the drawer";

    // A tap on the backdrop hides the menu through the page's action.
    EXPECT_TRUE(Send(*page, EventType::Drawer, "backdrop"));
    node = Drawn(*page);
    EXPECT_EQ(*node.FindBy("class", "k-drawer")->Find("data-drawer"), "hidden");
    EXPECT_EQ(node.FindBy("class", "k-backdrop"), nullptr);

    // A move without a point is refused.
    EXPECT_FALSE(Send(*page, EventType::Drawer, "move", {}));
}

TEST_F(MenuContainerRendererTest, APopupIsPlacedByItsMarginsOverItsBackdrop) {
    // The page is drawn once before the popup is shown, so ShowPopup acts on a page whose renderer
    // already exists.
    Drawn(*page);
    page->ShowPopup("info");
    Node node = Drawn(*page);
    const Node* layer = node.FindBy("class", "k-popup");
    ASSERT_NE(layer, nullptr);
    // The width is 350: 390 less the left margin of 20 on both sides. Left, top and height are the
    // values set in the fixture.
    EXPECT_EQ(*layer->Find("style"), "left:20px;top:40px;width:350px;height:200px;");
    EXPECT_NE(node.FindBy("data-backdrop", "popup"), nullptr);
    // The same event that hides the menu closes the popup here. It does not name its target, so
    // what is showing decides what gets closed.
    EXPECT_TRUE(Send(*page, EventType::Drawer, "backdrop"));
    EXPECT_FALSE(popup->IsShowing);
    node = Drawn(*page);
    EXPECT_EQ(node.FindBy("class", "k-popup"), nullptr);
    EXPECT_EQ(node.FindBy("class", "k-backdrop"), nullptr);
}

// The dismissed mark has to be false while the sheet is up and true after the swipe, and the swipe
// must also take the sheet off the modal stack.
TEST_F(NavigationRenderersTest, ASheetIsSwipedAwayAndKnowsItWasDismissed) {
    auto main = std::make_shared<ContentPage>();
    app.SetMainPage(main);
    auto editor = std::make_shared<ContentPage>();
    editor->SetTitle("Editor");
    auto sheet = std::make_shared<kelo::SheetContainerPage>(editor, 4, 3);
    // The push is asynchronous and must finish before the drawing, so that the sheet is on the
    // modal stack when it is drawn.
    platform::async::Dispatcher::Main().RunUntilComplete(app.PushModalAsync(sheet));
    const Node node = Drawn(*sheet);
    EXPECT_TRUE(node.HasClass("k-sheet"));
    EXPECT_EQ(*node.Find("data-detent"), "large");
    EXPECT_NE(node.FindBy("class", "k-sheet-grabber"), nullptr);
    EXPECT_NE(node.FindBy("class", "k-navigation k-sheet-navigation"), nullptr);
    EXPECT_FALSE(kelo::head::SheetPresentation::IsDismissed(*sheet));

    EXPECT_TRUE(Send(*sheet, EventType::SheetDismiss));
    EXPECT_TRUE(kelo::head::SheetPresentation::IsDismissed(*sheet));
    EXPECT_TRUE(app.ModalStack().empty());
}

// data-detents lists the heights a sheet may take and data-detent the one it starts at. With
// MediumAndLarge the list is "medium large" and the start is "medium", the first in the list.
TEST_F(NavigationRenderersTest, SheetDetentsAreMarkedForTheBrowser) {
    struct Case {
        kelo::head::SheetDetents detents;
        const char* list;
        const char* first;
    };
    for (const Case& c : {Case{kelo::head::SheetDetents::Large, "large", "large"},
                          Case{kelo::head::SheetDetents::Medium, "medium", "medium"},
                          Case{kelo::head::SheetDetents::MediumAndLarge, "medium large", "medium"}}) {
        auto sheet = std::make_shared<kelo::SheetContainerPage>(std::make_shared<ContentPage>(), 4, 3);
        // The detents are set before the sheet is drawn. A sheet without this call starts at
        // "large", as the previous test shows.
        kelo::head::SheetPresentation::SetDetents(*sheet, c.detents);
        app.SetMainPage(sheet);
        const Node node = Drawn(*sheet);
        EXPECT_EQ(*node.Find("data-detents"), c.list);
        EXPECT_EQ(*node.Find("data-detent"), c.first);
    }
}

} // namespace
