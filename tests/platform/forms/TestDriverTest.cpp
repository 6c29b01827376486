/*
 * Plays a person using an application: the driver finds elements by automation id or visible text,
 * acts on them, and the tests check what the pages' own handlers recorded. The fixture shows a
 * navigation page with a plain list page at its root, and tests push the editor, replace the
 * content or swap the main page from there. A request that cannot be met on the current screen
 * ends in InvalidOperationException, which many of the tests provoke on purpose. The text dump of
 * the element tree serves both as a check and as part of the failure message.
 */
#include "FormsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/forms/Application.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/TabbedPage.h"
#include "platform/forms/testing/TestDriver.h"
#include "platform/forms/testing/TreeDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using platform::async::Task;
using platform::core::InvalidOperationException;

// A small editor page: a name entry, a kind picker, a switch, a save
// button that asks for confirmation, a toolbar item and a tappable label.
class EditorPage : public ContentPage {
public:
    // Wires the controls to the public record fields below, so a test can compare what the driver
    // did with what the page noticed. Some controls get an automation id, others are found by
    // their text.
    EditorPage() {
        SetTitle("Editor");
        name->SetAutomationId("name");
        name->SetPlaceholder("Name");
        name->TextChanged.Add([this](InputView&, const TextChangedEventArgs& args) { Typed.push_back(args.NewTextValue); });
        kind->SetItemsSource(Value(std::vector<std::string>{"Fuel", "Service"}));
        kind->SetAutomationId("kind");
        reminder->SetAutomationId("reminder");
        save->SetText("Save");
        // The handler is a coroutine that suspends at the alert until a button is pressed. It
        // reads the name again after resuming, so the text saved is the one present when the
        // answer comes.
        save->Clicked.Add(AsyncHandler([this](Button&) -> Task<> {
            const bool sure = co_await DisplayAlert("Save", "Save " + name->Text() + "?", "Yes", "No");
            if (sure) Saved.push_back(name->Text());
        }));
        help->SetText("Help");
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->Tapped.Add([this](View&, const TappedEventArgs&) { ++HelpTaps; });
        // The recognizer belongs to the frame and not to the label inside it, so a tap aimed at
        // the label's text has to travel up to its parent.
        helpBox->GestureRecognizers().Add(tap);
        helpBox->SetContent(help);
        secret->SetText("Secret");
        secret->SetIsVisible(false);
        auto layout = std::make_shared<StackLayout>();
        // The explicit vector type brings the different control pointers to a common View pointer.
        // The order here is also the order in the dump.
        for (const std::shared_ptr<View>& view : std::vector<std::shared_ptr<View>>{name, kind, reminder, save, helpBox, secret})
            layout->Children().Add(view);
        SetContent(layout);
        // Clearing goes through the entry's own text, so it raises TextChanged and would add an
        // empty string to Typed.
        ToolbarItems().Add(std::make_shared<ToolbarItem>("Clear", "", [this] { name->SetText(""); }));
    }

    std::shared_ptr<Entry> name = std::make_shared<Entry>();
    std::shared_ptr<Picker> kind = std::make_shared<Picker>();
    std::shared_ptr<Switch> reminder = std::make_shared<Switch>();
    std::shared_ptr<Button> save = std::make_shared<Button>();
    std::shared_ptr<Label> help = std::make_shared<Label>();
    std::shared_ptr<Frame> helpBox = std::make_shared<Frame>();
    std::shared_ptr<Label> secret = std::make_shared<Label>();

    std::vector<std::string> Typed;
    std::vector<std::string> Saved;
    int HelpTaps = 0;
};

class TestDriverTest : public formstest::FormsTest {
protected:
    TestDriverTest() {
        list->SetTitle("List");
        // The driver member is built before this body runs and so before a main page exists. It
        // holds the application and finds the current page later, which is why a test may also
        // replace the main page.
        nav = std::make_shared<NavigationPage>(list);
        app->SetMainPage(nav);
    }

    std::shared_ptr<ContentPage> list = std::make_shared<ContentPage>();
    std::shared_ptr<NavigationPage> nav;
    std::shared_ptr<EditorPage> editor = std::make_shared<EditorPage>();
    TestDriver driver{*app};
};

TEST_F(TestDriverTest, APersonFillsInTheEditorAndConfirmsTheSave) {
    (void)nav->PushAsync(editor);
    // The push is not awaited: the new page is already current when the call returns.
    EXPECT_EQ(&driver.CurrentPage(), editor.get());

    driver.EnterText("name", "Oil change");
    driver.Select("kind", "Service");
    driver.SetToggled("reminder", true);
    // The driver sets the text in one go, giving one change and not one per letter.
    EXPECT_EQ(editor->Typed, (std::vector<std::string>{"Oil change"}));
    EXPECT_EQ(editor->kind->SelectedIndex(), 1);
    EXPECT_TRUE(editor->reminder->IsToggled());

    driver.Tap("Save");
    // The alert covers the page until it is answered.
    EXPECT_THROW(driver.Tap("Save"), InvalidOperationException);
    EXPECT_THROW(driver.GoBack(), InvalidOperationException);
    // The alert's line shows title, message and both buttons. The message is built from the
    // entered name, "Save " plus "Oil change" plus "?".
    EXPECT_NE(driver.Dump().find("Alert \"Save\" \"Save Oil change?\" [Yes] [No]"), std::string::npos);
    // Answering resumes the suspended click handler, and its save is done by the time the call
    // returns.
    driver.Press("Yes");
    EXPECT_EQ(editor->Saved, (std::vector<std::string>{"Oil change"}));

    driver.Tap("Clear");
    EXPECT_EQ(editor->name->Text(), "");
    // Found by the label's text, handled by the recognizer on the frame around it.
    driver.Tap("Help");
    EXPECT_EQ(editor->HelpTaps, 1);
    EXPECT_THROW(driver.Tap("Help", 2), InvalidOperationException);
}

// A row showing its text, with a delete action that takes the row's item.
class RowCell : public ViewCell {
public:
    // Text and command parameter both bind to ".", the row's item itself. A template creates the
    // cells, so each action reports the item of its own row without knowing its index.
    RowCell() {
        auto label = std::make_shared<Label>();
        label->SetBinding(Label::TextProperty, ".");
        SetView(label);
        auto remove = std::make_shared<MenuItem>();
        remove->SetText("Delete");
        remove->SetBinding(MenuItem::CommandParameterProperty, ".");
        remove->Clicked.Add([this](MenuItem& item) { Deleted.push_back(item.CommandParameter().ToText().value_or("")); });
        ContextActions().Add(remove);
    }
    // Static because the list makes the cells from a template and the test holds no pointer to
    // them.
    static inline std::vector<std::string> Deleted;
};

TEST_F(TestDriverTest, ListRowsAreTappedAndTheirContextActionsChosenByTheirText) {
    auto rows = std::make_shared<ListView>();
    rows->SetItemTemplate(DataTemplate::For<RowCell>());
    rows->SetItemsSource(std::vector<std::string>{"Oil", "Tyres"});
    std::vector<std::string> tapped;
    rows->ItemTapped.Add([&](ListView&, const ItemTappedEventArgs& args) { tapped.push_back(args.Item.ToText().value_or("")); });
    list->SetContent(rows);
    // The static record outlives a single test, so it has to start empty here.
    RowCell::Deleted.clear();

    driver.Tap("Tyres");
    // The tap raises the event and also selects the item, as the next check shows.
    EXPECT_EQ(tapped, std::vector<std::string>{"Tyres"});
    EXPECT_EQ(rows->SelectedItem().ToText(), std::optional<std::string>("Tyres"));

    // Context actions are out of sight until a row's menu is opened.
    EXPECT_FALSE(driver.IsShown("Delete"));
    // The first argument picks the row by its text, the second the action in that row's menu.
    driver.ChooseContextAction("Oil", "Delete");
    EXPECT_EQ(RowCell::Deleted, std::vector<std::string>{"Oil"});
    EXPECT_THROW(driver.ChooseContextAction("Oil", "Share"), InvalidOperationException);
    // "List" is the title of the page and not the text of a row, so there is no menu to open.
    EXPECT_THROW(driver.ChooseContextAction("List", "Delete"), InvalidOperationException);
}

TEST_F(TestDriverTest, OnlyWhatIsShownAndEnabledCanBeTouched) {
    (void)nav->PushAsync(editor);
    EXPECT_FALSE(driver.IsShown("Secret"));
    EXPECT_FALSE(driver.IsShown("List"));  // the page under the top of the stack
    // Three ways to miss: an entry offers no choices, "Nothing" is not among the picker's items,
    // and the id "kind" exists but belongs to a Picker and not an Entry.
    EXPECT_THROW(driver.Select("name", "Fuel"), InvalidOperationException);
    EXPECT_THROW(driver.Select("kind", "Nothing"), InvalidOperationException);
    EXPECT_THROW(driver.Find<Entry>("kind"), InvalidOperationException);

    editor->save->SetIsEnabled(false);
    EXPECT_THROW(driver.Tap("Save"), InvalidOperationException);

    // The failure shows the screen.
    try {
        driver.Tap("Nowhere");
        // Reached when the tap does not throw, which would otherwise let the test pass unnoticed.
        FAIL();
    } catch (const InvalidOperationException& error) {
        // The message must contain the dump's line for the name entry, so a failed lookup tells
        // what was on the screen.
        EXPECT_NE(std::string(error.what()).find("Entry #name"), std::string::npos);
    }
}

TEST_F(TestDriverTest, GoBackPopsTheStackThenClosesModalPagesThenGivesUp) {
    (void)nav->PushAsync(editor);
    auto sheet = std::make_shared<ContentPage>();
    sheet->SetTitle("Sheet");
    (void)editor->Navigation().PushModalAsync(sheet);
    // The line breaks on both sides pin the complete line. Its indent of two spaces puts the modal
    // page directly under the application, beside the main page and not inside it.
    EXPECT_NE(driver.Dump().find("\n  ContentPage [shown] [modal] Title=\"Sheet\"\n"), std::string::npos);

    // The sheet lies on top, so it closes first and the editor shows again. The second call pops
    // the editor, and the third finds the root page alone and returns false.
    EXPECT_TRUE(driver.GoBack());
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_TRUE(editor->IsShown());
    EXPECT_TRUE(driver.GoBack());
    EXPECT_EQ(&driver.CurrentPage(), list.get());
    EXPECT_FALSE(driver.GoBack());
}

TEST_F(TestDriverTest, SelectTabSwitchesTheShownTab) {
    auto tabs = std::make_shared<TabbedPage>();
    auto first = std::make_shared<ContentPage>();
    first->SetTitle("First");
    auto second = std::make_shared<ContentPage>();
    second->SetTitle("Second");
    tabs->Children().Add(first);
    tabs->Children().Add(second);
    app->SetMainPage(tabs);
    // Tabs are chosen by page title. The first tab was current before, so the check below proves
    // that the page really switched.
    driver.SelectTab("Second");
    EXPECT_EQ(&driver.CurrentPage(), second.get());
    EXPECT_THROW(driver.SelectTab("Third"), InvalidOperationException);
}

// A control of the application with a choice of its own, and a button of
// the application that is no kind of its own.
class Rating : public View {
public:
    // The macro makes Rating a kind of its own, under which an action can be registered.
    // RoundButton lacks it and is handled as the Button it derives from.
    KELO_ELEMENT_KIND(Rating, View)
    int Stars = 0;
};
class RoundButton : public Button {};

TEST_F(TestDriverTest, ControlsOfTheApplicationAnswerThroughTheirKindsActions) {
    auto rating = std::make_shared<Rating>();
    rating->SetAutomationId("rating");
    auto round = std::make_shared<RoundButton>();
    round->SetText("Round");
    int clicks = 0;
    round->Clicked.Add([&](Button&) { ++clicks; });
    auto layout = std::make_shared<StackLayout>();
    layout->Children().Add(rating);
    layout->Children().Add(round);
    list->SetContent(layout);

    // Before the registration the driver has no way to select in a Rating. The same call succeeds
    // below.
    EXPECT_THROW(driver.Select("rating", "3"), InvalidOperationException);
    driver.Actions().Select.Register<Rating>([](Rating& shown, std::string_view stars) {
        // Accepts one digit from 1 to 5. The length is checked first, so an empty text is refused
        // before its first character is read. Returning false makes the driver throw, as "9" does
        // below.
        if (stars.size() != 1 || stars[0] < '1' || stars[0] > '5') return false;
        // Subtracting the character '0' turns the digit into its number: '3' gives 3.
        shown.Stars = stars[0] - '0';
        return true;
    });
    driver.Select("rating", "3");
    EXPECT_EQ(rating->Stars, 3);
    EXPECT_THROW(driver.Select("rating", "9"), InvalidOperationException);

    driver.Tap("Round");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(&driver.Find<Button>("Round"), round.get());
}

TEST_F(TestDriverTest, TheDumpShowsTheTreeWithTextsStatesAndFlags) {
    (void)nav->PushAsync(editor);
    editor->name->SetText("Tyres");
    editor->save->SetIsEnabled(false);
    // Two spaces mark one level. States appear where they differ from the usual, such as
    // [disabled] and [hidden], and the picker without a choice and the switch that is off show
    // their ids alone. A hidden label is still listed, and the recognizer comes before the frame's
    // content. The covered list page has no [shown] mark.
    const std::string expected =
        "Application\n"
        "  NavigationPage [shown]\n"
        "    ContentPage Title=\"List\"\n"
        "    ContentPage [shown] Title=\"Editor\"\n"
        "      ToolbarItem Text=\"Clear\"\n"
        "      StackLayout\n"
        "        Entry #name Text=\"Tyres\" Placeholder=\"Name\"\n"
        "        Picker #kind\n"
        "        Switch #reminder\n"
        "        Button [disabled] Text=\"Save\"\n"
        "        Frame\n"
        "          TapGestureRecognizer\n"
        "          Label Text=\"Help\"\n"
        "        Label [hidden] Text=\"Secret\"\n";
    EXPECT_EQ(TreeDump::Of(*app), expected);
}

} // namespace
