/*
 * Feeds browser events into screen.Apply and checks both its verdict and the effect on controls,
 * rows, menus and navigation. A control has to be on the page and rendered before an event is
 * aimed at it, and EventFor then builds the event that names it. Accepted events change the
 * control at once, while page navigation is finished by running the dispatcher. The last test
 * turns the question round: Apply must refuse events for elements that are hidden, disabled,
 * removed or unknown, judging by their state now and not by what was last drawn.
 */
#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Cells.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/SegmentedControl.h"
#include "platform/forms/TabbedPage.h"

#include <functional>

namespace {

using namespace platform::forms;
using platform::web::EventType;
using platform::web::WebEvent;

// Show is public because the table of cases calls it through an EventTest reference. The test
// bodies live in derived classes, where C++ does not allow protected access through a reference to
// the base.
class EventTest : public webtest::WebRenderTest {
public:
    // Adds the view to the page and draws the screen, so that it has its id.
    template <class T>
    std::shared_ptr<T> Show(std::shared_ptr<T> view) {
        stack->Children().Add(view);
        RenderOnce();
        return view;
    }
};

TEST_F(EventTest, EventsReachTheControlTheyName) {
    struct Case {
        const char* name;
        // Builds the control, returns the event for it and the check of its effect.
        std::function<std::pair<WebEvent, std::function<bool()>>(EventTest&)> run;
    };
    // The counters live outside the cases because the handlers and checks hold them by reference
    // and run after the case's own function has returned. The checks that look at a control
    // capture its shared_ptr by value for the same reason.
    int clicks = 0;
    int completions = 0;
    const Case cases[] = {
        {"tap a button",
         [&](EventTest& t) {
             auto button = t.Show(std::make_shared<Button>());
             button->Clicked.Add([&](Button&) { ++clicks; });
             return std::pair{EventFor(*button, EventType::Tap), std::function<bool()>([&] { return clicks == 1; })};
         }},
        {"type into an entry",
         [](EventTest& t) {
             auto entry = t.Show(std::make_shared<Entry>());
             auto event = EventFor(*entry, EventType::Text);
             // The angle brackets must reach the entry exactly as typed, with no escaping in the
             // stored text.
             event.text = "Shell <V-Power>";
             return std::pair{event, std::function<bool()>([entry] { return entry->Text() == "Shell <V-Power>"; })};
         }},
        {"return key",
         [&](EventTest& t) {
             auto editor = t.Show(std::make_shared<Editor>());
             editor->Completed.Add([&](InputView&) { ++completions; });
             return std::pair{EventFor(*editor, EventType::Completed), std::function<bool()>([&] { return completions == 1; })};
         }},
        {"toggle a switch",
         [](EventTest& t) {
             auto toggle = t.Show(std::make_shared<Switch>());
             auto event = EventFor(*toggle, EventType::Toggle);
             event.flag = true;
             return std::pair{event, std::function<bool()>([toggle] { return toggle->IsToggled(); })};
         }},
        {"check a box",
         [](EventTest& t) {
             auto box = t.Show(std::make_shared<CheckBox>());
             auto event = EventFor(*box, EventType::Toggle);
             event.flag = true;
             return std::pair{event, std::function<bool()>([box] { return box->IsChecked(); })};
         }},
        {"pick an item",
         [](EventTest& t) {
             auto picker = t.Show(std::make_shared<Picker>());
             // The items are set after Show has rendered the picker, so the index has to be judged
             // against the present items, not the drawn ones. Index 2 is "c", the last of them.
             picker->SetItemsSource(std::vector<std::string>{"a", "b", "c"});
             auto event = EventFor(*picker, EventType::Select);
             event.number = 2;
             return std::pair{event, std::function<bool()>([picker] { return picker->SelectedIndex() == 2; })};
         }},
        {"choose a date",
         [](EventTest& t) {
             auto picker = t.Show(std::make_shared<DatePicker>());
             auto event = EventFor(*picker, EventType::Date);
             // The text is year, month, day. A leap day shows that the date is checked against its
             // own year: 29 February exists in 2024.
             event.text = "2024-02-29";
             return std::pair{event, std::function<bool()>([picker] {
                                  return picker->Date() == platform::core::DateTime(2024, 2, 29);
                              })};
         }},
        {"choose a time",
         [](EventTest& t) {
             auto picker = t.Show(std::make_shared<TimePicker>());
             auto event = EventFor(*picker, EventType::Time);
             // The text is hours and minutes; the seconds become zero.
             event.text = "07:05";
             return std::pair{event, std::function<bool()>([picker] {
                                  return picker->Time() == platform::core::TimeSpan(7, 5, 0);
                              })};
         }},
        {"choose a segment",
         [](EventTest& t) {
             auto segments = t.Show(std::make_shared<SegmentedControl>());
             segments->SetItemsSource(std::vector<std::string>{"1M", "3M", "1Y"});
             auto event = EventFor(*segments, EventType::Select);
             // Indexes start at zero, so 1 is the segment "3M".
             event.number = 1;
             return std::pair{event, std::function<bool()>([segments] { return segments->SelectedIndex() == 1; })};
         }},
    };
    for (const Case& c : cases) {
        // The order matters: run builds and renders the control, Apply delivers the event, and
        // then the check looks at the effect. Controls of earlier cases stay on the page, so each
        // event must find its own among them.
        auto [event, happened] = c.run(*this);
        EXPECT_TRUE(screen.Apply(event)) << c.name;
        EXPECT_TRUE(happened()) << c.name;
    }
}

TEST_F(EventTest, RowsTabsBackAndContextActionsGoWhereAPersonMeansThem) {
    auto list = std::make_shared<ListView>();
    list->SetItemsSource(std::vector<std::string>{"Oil", "Tyres"});
    list->SetItemTemplate(std::make_shared<DataTemplate>([] {
        auto label = std::make_shared<Label>();
        // The items are plain strings, so the label binds to the item itself.
        label->SetBinding(Label::TextProperty, ".");
        auto cell = std::make_shared<ViewCell>(label);
        auto remove = std::make_shared<MenuItem>();
        remove->SetText("Delete");
        cell->ContextActions().Add(remove);
        return cell;
    }));
    std::vector<int> tapped;
    list->ItemTapped.Add([&](ListView&, const ItemTappedEventArgs& args) { tapped.push_back(args.ItemIndex); });
    auto root = std::make_shared<ContentPage>();
    root->SetContent(list);
    auto navigation = std::make_shared<NavigationPage>(root);
    auto tabs = std::make_shared<TabbedPage>();
    tabs->Children().Add(navigation);
    tabs->Children().Add(std::make_shared<ContentPage>());
    // The tabs replace the fixture's page as the main page. They must be rendered before events
    // can name the new elements.
    app->SetMainPage(tabs);
    RenderOnce();

    // A tap on a row's label is a tap on the row.
    auto& secondCell = static_cast<ViewCell&>(*list->CellAt(1));
    // The event names the label inside the cell, yet the list must report the tap, with index 1
    // for the second row.
    EXPECT_TRUE(screen.Apply(EventFor(*secondCell.View(), EventType::Tap)));
    EXPECT_EQ(tapped, std::vector<int>{1});

    int deleted = 0;
    // The handler is attached to the action of this one cell, so the count rises only if the menu
    // runs that very MenuItem.
    auto& remove = *list->CellAt(0)->ContextActions()[0];
    remove.Clicked.Add([&](MenuItem&) { ++deleted; });
    auto open = EventFor(*list, EventType::MenuOpen);
    // A string item has no id of its own, so the row is named here by the element id of its cell.
    open.key = platform::web::Screen::ElementId(*list->CellAt(0));
    EXPECT_TRUE(screen.Apply(open));
    auto choose = EventFor(*list, EventType::MenuAction);
    choose.text = "0";
    EXPECT_TRUE(screen.Apply(choose));
    EXPECT_EQ(deleted, 1);

    // The push is run to its end first, so there are two pages and Back has one to leave.
    platform::async::Dispatcher::Main().RunUntilComplete(navigation->PushAsync(std::make_shared<ContentPage>()));
    WebEvent back;
    back.type = EventType::Back;
    EXPECT_TRUE(screen.Apply(back));
    // Leaving a page goes through the dispatcher, so it is drained before the stack is counted.
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(navigation->Stack().size(), 1u);

    // The tab already shown goes back to its first page.
    auto tab = EventFor(*tabs, EventType::Tab);
    ASSERT_EQ(tabs->CurrentPage(), navigation);
    // A second page is pushed again, since at the first page choosing the current tab would show
    // no effect.
    platform::async::Dispatcher::Main().RunUntilComplete(navigation->PushAsync(std::make_shared<ContentPage>()));
    tab.number = 0;
    EXPECT_TRUE(screen.Apply(tab));
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(navigation->Stack().size(), 1u);

    tab.number = 1;
    EXPECT_TRUE(screen.Apply(tab));
    EXPECT_EQ(tabs->CurrentPage(), tabs->Children()[1]);
    // There are two tabs, so 5 names none and the event is refused.
    tab.number = 5;
    EXPECT_FALSE(screen.Apply(tab));
}

// A field's value changes under the person's fingers only when the change
// comes from the program, not as the echo of their own typing.
TEST_F(EventTest, OnlyChangesFromTheProgramMarkAFieldForReplacing) {
    auto search = Show(std::make_shared<Entry>());
    // Draws the field anew on each call, and gives "none" when the attribute is absent.
    const auto revisionOf = [&] {
        const auto node = screen.Draw(*search);
        const auto rev = node.Find("data-rev");
        return rev ? *rev : std::string("none");
    };
    auto typed = EventFor(*search, EventType::Text);
    typed.text = "Die";
    EXPECT_TRUE(screen.Apply(typed));
    // The browser already shows the typed text, so no revision is marked.
    EXPECT_EQ(revisionOf(), "none");
    // Clearing the entry from the program is a change the browser does not have yet, which starts
    // the revision at 1.
    search->SetText("");
    EXPECT_EQ(revisionOf(), "1");
    EXPECT_EQ(revisionOf(), "1") << "drawn again without a change";
    typed.text = "Diesel";
    EXPECT_TRUE(screen.Apply(typed));
    // Later typing neither raises the revision nor takes it away: it stays at 1.
    EXPECT_EQ(revisionOf(), "1");
}

// What a person cannot see or use cannot be changed through a forged or
// stale event.
TEST_F(EventTest, EventsForHiddenDisabledOrAbsentElementsAreIgnored) {
    int clicks = 0;
    // The buttons share one counter, so the single zero at the end covers every one of them.
    const auto counted = [&] {
        auto button = std::make_shared<Button>();
        button->Clicked.Add([&](Button&) { ++clicks; });
        return button;
    };
    auto hidden = counted();
    hidden->SetIsVisible(false);
    auto disabled = counted();
    disabled->SetIsEnabled(false);
    auto hiddenPanel = std::make_shared<StackLayout>();
    auto inHiddenPanel = counted();
    hiddenPanel->Children().Add(inHiddenPanel);
    auto disabledPanel = std::make_shared<StackLayout>();
    auto inDisabledPanel = counted();
    disabledPanel->Children().Add(inDisabledPanel);
    auto removed = counted();
    auto entry = std::make_shared<Entry>();
    entry->SetText("kept");
    entry->SetIsEnabled(false);
    // The vector's type is spelled out because the views are of different classes and a bare
    // braced list could not be given a common type.
    for (const auto& view : std::vector<std::shared_ptr<View>>{hidden, disabled, hiddenPanel, disabledPanel, removed, entry})
        stack->Children().Add(view);
    RenderOnce();
    // Hidden or disabled after the render: the browser may still show them.
    hiddenPanel->SetIsVisible(false);
    // The panels change, not the buttons inside them, so Apply has to look at an element's parents
    // too. There is no render after this, so the drawn state is out of date on purpose.
    disabledPanel->SetIsEnabled(false);
    // The local pointer keeps the removed button alive, so an event can still be made for it
    // below.
    stack->Children().Remove(*removed);

    for (const auto& button : {hidden, disabled, inHiddenPanel, inDisabledPanel, removed})
        EXPECT_FALSE(screen.Apply(EventFor(*button, EventType::Tap)));
    auto typed = EventFor(*entry, EventType::Text);
    typed.text = "changed";
    EXPECT_FALSE(screen.Apply(typed));
    EXPECT_EQ(entry->Text(), "kept");
    // These ids must match nothing: a number not in use, a wrong first letter, a letter without a
    // number, a number with something after it, and no text. In particular "e1x" must not be read
    // as "e1".
    for (const char* id : {"e999", "x1", "e", "e1x", ""}) {
        WebEvent stale;
        stale.type = EventType::Tap;
        stale.id = id;
        EXPECT_FALSE(screen.Apply(stale)) << id;
    }
    EXPECT_EQ(clicks, 0);
}

} // namespace
