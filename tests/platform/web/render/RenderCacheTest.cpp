/*
 * Checks that a screen which keeps drawn nodes shows the same as one drawn from nothing. A Scene
 * holds an application, its screen and a pump that pushes to a browser copy. A test draws the
 * scene once so that there is something to reuse, makes a change, and compares the region's text
 * with a full drawing. Further tests count renderer calls, to see that unchanged labels are left
 * alone, and send events to elements whose nodes are reused. The last test works on nodes alone.
 * The scenes share the main dispatcher, the label count and the outside state, so the order of
 * steps matters.
 */
#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Color.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Cells.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Image.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/SegmentedControl.h"
#include "platform/forms/TabbedPage.h"
#include "platform/web/render/Html.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using platform::core::Color;
using platform::web::EventType;
using platform::web::Node;

class Row final : public platform::core::INotifyPropertyChanged {
public:
    Row(std::string id, std::string name) : id_(std::move(id)), name_(std::move(name)) {}
    // The table is built on the first call and shared by all rows. Bindings find a member by the
    // text given here, so "Name" must match the name that Rename announces.
    static const MemberTable<Row>& BindableMembers() {
        static const auto members = MemberTable<Row>()
                                        .ReadOnly("Id", [](Row& row) { return row.id_; })
                                        .ReadOnly("Name", [](Row& row) { return row.name_; });
        return members;
    }
    // The new name is stored before the event goes out, because handlers read it back through the
    // member table.
    void Rename(std::string name) {
        name_ = std::move(name);
        PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{"Name"});
    }

private:
    std::string id_;
    std::string name_;
};

using Rows = platform::core::ObservableCollection<std::shared_ptr<Row>>;

// Counts the labels drawn, to tell a reused node from one drawn again.
int labelsDrawn = 0;

class CountingLabelRenderer final : public platform::web::ElementRenderer {
public:
    // The cast to Label is unchecked and holds only because this renderer is registered for Label.
    Node Render(Element& element, platform::web::RenderContext&) override {
        ++labelsDrawn;
        Node node("span");
        node.AddText(static_cast<Label&>(element).Text());
        return node;
    }
};

// A renderer that draws state of its own, as a head's renderers may.
std::string outsideState = "before";

class OutsideStateRenderer final : public platform::web::ElementRenderer {
public:
    Node Render(Element&, platform::web::RenderContext&) override {
        Node node("p");
        node.AddText(outsideState);
        return node;
    }
};

// Picture URLs that the server hands out later, as it registers the files.
class LateImageUrls final : public platform::web::IImageUrls {
public:
    // Gives an empty text for a source that is not a file, and for every file until registered is
    // set.
    std::string UrlOf(const ImageSource& source) override {
        const auto* file = KindCast<FileImageSource>(&source);
        return file && registered ? "/f/" + file->File() : std::string();
    }
    bool registered = false;
};

// The event is addressed by the id that the screen gives the element. Callers add what their event
// type needs, such as a key or a text.
platform::web::WebEvent CacheEventFor(const Element& element, platform::web::EventType type) {
    platform::web::WebEvent event;
    event.type = type;
    event.id = platform::web::Screen::ElementId(element);
    return event;
}

// A page: a caption in the theme's accent, a list of records with a row
// action each, and a stack of two labels.
struct Scene {
    Scene() {
        // Id and name are the same text here; the row menu case further down uses "Tyres" as its
        // key.
        for (const char* name : {"Oil", "Tyres", "Brakes"}) rows->Add(std::make_shared<Row>(name, name));
        // The function makes new views on each call, so cells share none. The label's Name binding
        // has no source of its own and takes the record of its row.
        list->SetItemTemplate(std::make_shared<DataTemplate>([] {
            auto name = std::make_shared<Label>();
            name->SetBinding(Label::TextProperty, "Name");
            auto row = std::make_shared<StackLayout>();
            row->Children().Add(name);
            auto cell = std::make_shared<ViewCell>(row);
            auto action = std::make_shared<MenuItem>();
            action->SetText("Delete");
            cell->ContextActions().Add(action);
            return cell;
        }));
        list->SetItemsSource(rows);
        stack->Children().Add(caption);
        stack->Children().Add(list);
        stack->Children().Add(inner);
        inner->Children().Add(first);
        inner->Children().Add(second);
        caption->SetDynamicResource(Label::TextColorProperty, "Accent");
        app->Resources().Set("Accent", Value(Color(1, 0, 0)));
        page->SetContent(stack);
        app->SetMainPage(page);
    }
    // The destructor's body runs before the members are destroyed, so work still queued on the
    // shared dispatcher finds the pump, screen and application alive, and none is left for the
    // next scene.
    ~Scene() { platform::async::Dispatcher::Main().RunUntilIdle(); }

    // Each call renders the screen's regions anew and then picks one, so calling it also updates
    // what the screen keeps. An unknown id gives an empty text.
    std::string Region(const std::string& id) {
        for (const auto& region : screen.RenderRegions())
            if (region.Id == id) return region.Html;
        return {};
    }
    // The page becomes the first of two tabs, drawn once; the second is returned.
    std::shared_ptr<ContentPage> SecondTab() {
        // The page stops being the main page before it becomes a tab. The drawing at the end gives
        // the caller's later change to the second tab a kept drawing to be noticed against.
        auto tabs = std::make_shared<TabbedPage>();
        auto other = std::make_shared<ContentPage>();
        app->SetMainPage(tabs);
        tabs->Children().Add(page);
        tabs->Children().Add(other);
        Reused();
        return other;
    }
    // A control showing the items of a collection is drawn once; then the collection grows.
    template <class Control>
    void GrowItemsOf(const char* added) {
        // The control is drawn with one item, and after that only the collection changes. No
        // property of the control is set again, so the new item shows only if the collection's own
        // notice leads to a new drawing.
        auto items = std::make_shared<platform::core::ObservableCollection<std::string>>();
        items->Add("first");
        auto control = std::make_shared<Control>();
        control->SetItemsSource(items);
        inner->Children().Add(control);
        Reused();
        items->Add(added);
    }
    // The page region as the browser gets it, and as every renderer draws it anew.
    std::string Reused() { return Region("page"); }
    // Draw gives the page's node without the element around the region, so that element is added
    // here to make the text comparable with Reused.
    std::string Fresh() { return "<div data-region=\"page\">" + ToHtml(screen.Draw(*app->MainPage())) + "</div>"; }

    // The order of these members matters: the screen refers to the application and the image URLs,
    // and the pump to the screen and the tab. Each is made after what it refers to and destroyed
    // before it.
    std::unique_ptr<Application> app = std::make_unique<Application>();
    LateImageUrls images;
    platform::web::Screen screen{*app, images};
    // A tab that follows the pushes.
    webtest::BrowserCopy tab;
    platform::web::RenderPump pump{screen, tab, platform::async::Dispatcher::Main()};
    std::shared_ptr<ContentPage> page = std::make_shared<ContentPage>();
    std::shared_ptr<StackLayout> stack = std::make_shared<StackLayout>();
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<ListView> list = std::make_shared<ListView>();
    std::shared_ptr<Label> caption = std::make_shared<Label>();
    std::shared_ptr<StackLayout> inner = std::make_shared<StackLayout>();
    std::shared_ptr<Label> first = std::make_shared<Label>();
    std::shared_ptr<Label> second = std::make_shared<Label>();
};

// Every kind of change reaches the screen: the page drawn again after it,
// and what a tab makes of the pushes, are what a full drawing shows.
TEST(RenderCacheTest, EveryKindOfChangeIsDrawnAgain) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        // A piece of text that the page must hold after the change. Where it is empty the search
        // succeeds at once, and the comparison with the full drawing is the whole check.
        const char* shows;
    };
    const std::vector<Case> cases = {
        {"a bound property of a row's record", [](Scene& t) { (*t.rows)[1]->Rename("Winter tyres"); }, ">Winter tyres<"},
        {"a property set on a nested element", [](Scene& t) { t.second->SetText("12 l"); }, ">12 l<"},
        {"a child added", [](Scene& t) {
             auto added = std::make_shared<Label>();
             added->SetText("added");
             t.inner->Children().Add(added);
         }, ">added<"},
        {"a child removed", [](Scene& t) { t.inner->Children().Remove(*t.first); }, ""},
        {"a row added", [](Scene& t) { t.rows->Add(std::make_shared<Row>("Wipers", "Wipers")); }, ">Wipers<"},
        {"a row moved", [](Scene& t) { t.rows->Move(0, 2); }, ""},
        {"a row removed", [](Scene& t) { t.rows->RemoveAt(0); }, ""},
        {"the stack's orientation, which places its children",
         [](Scene& t) {
             // Both options are set and drawn first, so that only the parent changes afterwards.
             // Once the stack lies horizontally, the vertical End option is what gives
             // align-self:end, and a kept drawing of the label would lack it.
             t.first->SetHorizontalOptions(LayoutOptions::Center());
             t.first->SetVerticalOptions(LayoutOptions::End());
             t.Reused();
             t.inner->SetOrientation(StackOrientation::Horizontal);
         },
         "align-self:end"},
        {"a view moved into a grid, which places it anew",
         [](Scene& t) {
             t.second->SetHorizontalOptions(LayoutOptions::End());
             t.Reused();
             // The label leaves its old parent before it joins the grid. Its End option is the
             // same as when it was last drawn, but the grid writes it as justify-self, so the old
             // drawing cannot be used.
             t.inner->Children().Remove(*t.second);
             auto grid = std::make_shared<Grid>();
             grid->Children().Add(t.second);
             t.stack->Children().Add(grid);
         },
         "justify-self:end"},
        {"a grid row of a child", [](Scene& t) {
             auto grid = std::make_shared<Grid>();
             auto cellLabel = std::make_shared<Label>();
             grid->Children().Add(cellLabel);
             t.stack->Children().Add(grid);
             t.Reused();
             // Rows count from 0 here and grid lines in CSS from 1, so row 2 is written as 3. The
             // value is set on the child after the grid was drawn.
             Grid::SetRow(*cellLabel, 2);
         }, "grid-row:3 / span 1"},
        {"a grid's column definitions", [](Scene& t) {
             auto grid = std::make_shared<Grid>();
             t.stack->Children().Add(grid);
             t.Reused();
             grid->SetColumnDefinitions({{GridLength::Absolute(40)}, {GridLength::Auto()}});
         }, "grid-template-columns:40px auto"},
        {"a grid's row definitions", [](Scene& t) {
             auto grid = std::make_shared<Grid>();
             t.stack->Children().Add(grid);
             t.Reused();
             // A star size is written as a fraction, so Star(2) becomes 2fr.
             grid->SetRowDefinitions({{GridLength::Star(2)}});
         }, "grid-template-rows:2fr"},
        {"a row's height set in code", [](Scene& t) { t.list->CellAt(1)->SetHeight(60); }, "height:60px"},
        {"a picker's items collection", [](Scene& t) { t.GrowItemsOf<Picker>("LPG"); }, ">LPG<"},
        {"a segmented control's items collection", [](Scene& t) { t.GrowItemsOf<SegmentedControl>("Year"); }, ">Year<"},
        {"an automation id", [](Scene& t) { t.first->SetAutomationId("fuel-amount"); }, "data-aid=\"fuel-amount\""},
        {"a style", [](Scene& t) {
             auto style = Style::Create<Label>();
             style->AddSetter(VisualElement::OpacityProperty, Value(0.5));
             t.first->SetStyle(style);
         }, "opacity:0.5"},
        {"a binding context under a subtree", [](Scene& t) {
             // The binding sits on the label but the context is set on its parent, so the record
             // must reach the label by inheritance and the label must be drawn again.
             t.first->SetBinding(Label::TextProperty, "Name");
             t.inner->SetBindingContext(Value(std::make_shared<Row>("x", "From the context")));
         }, ">From the context<"},
        {"visibility of a nested element", [](Scene& t) { t.first->SetIsVisible(false); }, " hidden"},
        {"a resource a property follows", [](Scene& t) { t.app->Resources().Set("Accent", Value(Color(0, 0, 1))); }, "color:#0000ff"},
        {"a picture's URL handed out later", [](Scene& t) {
             auto image = std::make_shared<Image>();
             image->SetSource(ImageSource::FromFile("tyre.png"));
             t.inner->Children().Add(image);
             t.Reused();
             // No element changes at this point, only the answer of UrlOf. A picture drawn without
             // a URL must therefore be asked about again on the next drawing.
             t.images.registered = true;
         }, "src=\"/f/tyre.png\""},
        {"the title of a tab not shown", [](Scene& t) { t.SecondTab()->SetTitle("Fuel"); }, ">Fuel<"},
        {"the tab shown", [](Scene& t) {
             const auto other = t.SecondTab();
             auto label = std::make_shared<Label>();
             label->SetText("second tab");
             other->SetContent(label);
             // The cast holds because SecondTab has made a TabbedPage the main page.
             static_cast<TabbedPage&>(*t.app->MainPage()).SetCurrentPage(other);
         }, ">second tab<"},
        {"an event a renderer keeps (an open row menu)", [](Scene& t) {
             auto event = CacheEventFor(*t.list, EventType::MenuOpen);
             event.key = "Tyres";
             // A failed ASSERT_TRUE leaves only this function, so the checks in the loop below
             // still run.
             ASSERT_TRUE(t.screen.Apply(event));
         }, "role=\"menu\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene t;
        // The first drawing gives the screen nodes to reuse, and the first push gives the tab a
        // page to patch. Without them the change would simply be part of a first drawing.
        t.Reused();
        t.pump.Pump();
        c.change(t);
        // The reused drawing is taken before the full one, so that the full one cannot influence
        // it.
        const std::string reused = t.Reused();
        const std::string fresh = t.Fresh();
        EXPECT_EQ(reused, fresh);
        EXPECT_NE(reused.find(c.shows), std::string::npos);
        t.pump.Pump();
        EXPECT_FALSE(t.tab.behind);
        EXPECT_EQ(t.tab.regions["page"], fresh);
    }
}

// A theme switch restyles the main page and every modal page at once.
TEST(RenderCacheTest, AResourceChangeRestylesEveryPage) {
    Scene s;
    auto modal = std::make_shared<ContentPage>();
    auto modalLabel = std::make_shared<Label>();
    modalLabel->SetDynamicResource(Label::TextColorProperty, "Accent");
    modal->SetContent(modalLabel);
    // Pushing a modal page is a task, so the dispatcher runs until it is done and the page is
    // there to be drawn.
    platform::async::Dispatcher::Main().RunUntilComplete(s.app->PushModalAsync(modal));
    // Both pages are drawn in the old colour first; otherwise the new one would show without any
    // restyling.
    s.screen.RenderRegions();
    s.app->Resources().Set("Accent", Value(Color(0, 1, 0)));
    for (const char* region : {"page", "modal-1"}) EXPECT_NE(s.Region(region).find("color:#00ff00"), std::string::npos) << region;
    // The chrome region carries the resource as a custom property under its own name.
    EXPECT_NE(s.Region("chrome").find("--Accent:#00ff00"), std::string::npos);
}

// Only what changed is drawn again; a renderer that reads state of its own
// is asked each time, and so are the elements that hold its node.
TEST(RenderCacheTest, UnchangedSubtreesAreReused) {
    Scene s;
    // The renderers are replaced before the first drawing, so that the kept nodes come from them.
    platform::web::RegisterRenderer<Label, CountingLabelRenderer>(s.screen.Renderers());
    auto outside = std::make_shared<Frame>();
    s.screen.Renderers().Register<Frame>([] { return std::make_unique<OutsideStateRenderer>(); });
    s.inner->Children().Add(outside);
    s.Reused();

    // The first drawing counted every label, so the count starts again here.
    labelsDrawn = 0;
    s.Reused();
    // The frame's stack also holds two labels. Drawing the frame again, and the stack with it,
    // must still take those labels from what was kept.
    EXPECT_EQ(labelsDrawn, 0);
    (*s.rows)[2]->Rename("Front brakes");
    // A plain variable changes and nothing announces it, so the new text shows only because this
    // renderer is asked each time.
    outsideState = "after";
    const std::string html = s.Reused();
    EXPECT_EQ(labelsDrawn, 1) << "only the renamed row's label";
    EXPECT_NE(html.find(">Front brakes<"), std::string::npos);
    EXPECT_NE(html.find(">after<"), std::string::npos);
    // Fresh draws the labels again and raises the count, so it comes after the count is checked.
    EXPECT_EQ(html, s.Fresh());
}

// The renderers of reused nodes stay: their elements still take events.
TEST(RenderCacheTest, ElementsInReusedNodesTakeEvents) {
    Scene s;
    auto entry = std::make_shared<Entry>();
    s.inner->Children().Add(entry);
    s.Reused();
    // The second drawing takes the entry from its kept node, and the event below must still find
    // the renderer that made it.
    s.Reused();
    auto event = CacheEventFor(*entry, EventType::Text);
    event.text = "Diesel";
    EXPECT_TRUE(s.screen.Apply(event));
    EXPECT_EQ(entry->Text(), "Diesel");
}

// A kept node writes what it held; changing a copy's children leaves it alone.
TEST(KeptNodeTest, CopiesShareTheChildrenUntilOneChangesThem) {
    Node list("ul");
    list.AddElement("li", "Oil & filter");
    // Add returns the new li, so the br goes inside it and not beside it.
    list.Add(Node("li")).Add(Node("br"));
    const std::string html = ToHtml(list);
    list.Keep();
    EXPECT_EQ(ToHtml(list), html);
    EXPECT_EQ(ToHtml(list), html) << "written again from what was kept";
    Node copy = list;
    copy.AddElement("li", "Tyres");
    // The first li came from the kept list, so giving it a class here must change the copy's li
    // only.
    copy.Children()[0].Class("first");
    EXPECT_EQ(ToHtml(list), html);
    EXPECT_EQ(ToHtml(copy), "<ul><li class=\"first\">Oil &amp; filter</li><li><br></li><li>Tyres</li></ul>");
    // The original still has two li elements: neither the one added to the copy nor the class has
    // reached it.
    EXPECT_EQ(list.FindAll("li").size(), 2u);
    EXPECT_EQ(list.InnerText(), "Oil & filter");
}

} // namespace
