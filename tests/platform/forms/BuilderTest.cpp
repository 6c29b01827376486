/*
 * Builds a whole page out of nested Make calls, then checks it first as a text dump of the tree
 * and afterwards through its inputs, bindings and resources. The fixture creates the person and
 * the page, fills the resources and the person, hands the person to the page as binding context
 * and last of all shows the page inside a NavigationPage. The second test covers the failing side:
 * wrong names, values and surplus children throw out of the Make call itself, before a page could
 * use the control.
 */
#include "FormsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"
#include "platform/forms/testing/TestDriver.h"
#include "platform/forms/testing/TreeDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using namespace platform::forms::build;
using formstest::Person;
using platform::core::ArgumentException;
using platform::core::InvalidOperationException;

// A person's form as a page of thirty-odd controls: a header card, a
// grid of labelled inputs, a table of settings, a list and the buttons.
class PersonPage : public ContentPage {
public:
    // The inner Make calls are arguments of the outer ones, so a control exists before the one
    // that holds it. No binding context is set at this point: each Bind only records a path, and
    // the values arrive when the fixture sets the context on the page.
    PersonPage() {
        SetTitle("Person");
        ToolbarItems().Add(Make<ToolbarItem>({{"Text", "Done"}}));
        SetContent(Make<ScrollView>({}, Make<StackLayout>({{"Padding", "16"}, {"Spacing", 8.0}},
            Make<Frame>({{"CornerRadius", 8.0}, {"BackgroundColor", DynamicResource{"CardColor"}}},
                Make<StackLayout>({{"Orientation", StackOrientation::Horizontal}},
                    Make<Image>({{"Source", "person.png"}, {"WidthRequest", 40.0}}),
                    Make<Label>({{"Text", Bind("Name")}, {"FontSize", "Large"}, {"FontAttributes", FontAttributes::Bold}}, Id("heading")),
                    Make<ActivityIndicator>({{"IsRunning", Bind("Active")}}))),
            Make<Grid>({{"ColumnSpacing", 4.0}}, Rows("Auto,Auto,Auto,Auto"), Columns("*,2*"),
                Make<Label>({{"Text", "Name"}}),
                Make<Entry>({{Grid::ColumnProperty, 1}, {"Text", Bind("Name")}, {"Placeholder", "Name"}}, Id("name")),
                Make<Label>({{Grid::RowProperty, 1}, {"Text", "Age"}}),
                Make<Entry>({{Grid::RowProperty, 1}, {Grid::ColumnProperty, 1}, {"Text", Bind("Age")}, {"Keyboard", Keyboard::Numeric}}, Id("age")),
                Make<Label>({{Grid::RowProperty, 2}, {"Text", "Active"}}),
                Make<Switch>({{Grid::RowProperty, 2}, {Grid::ColumnProperty, 1}, {"IsToggled", Bind("Active")}}, Id("active")),
                Make<Label>({{Grid::RowProperty, 3}, {"Text", "Partner"}}),
                Make<Label>({{Grid::RowProperty, 3}, {Grid::ColumnProperty, 1}, {"Text", Bind("Partner.Name")}}, Id("partner"))),
            Make<BoxView>({{"HeightRequest", 1.0}, {"Color", "#C0C0C0"}}),
            Make<TableView>({{"Intent", TableIntent::Settings}},
                Make<TableSection>({{"Title", "Reminders"}},
                    Make<ViewCell>({}, Make<StackLayout>({}, Make<Label>({{"Text", "Remind me"}}), Make<CheckBox>({}, Id("remind"))))),
                Make<TableSection>({{"Title", "When"}},
                    Make<ViewCell>({}, Make<DatePicker>({}, Id("day"))),
                    Make<ViewCell>({}, Make<TimePicker>({}, Id("time"))))),
            Make<Picker>({{"Title", "Kind"}, {"ItemsSource", std::vector<std::string>{"Owner", "Driver"}}}, Id("kind")),
            Make<Editor>({{"Placeholder", "Notes"}}, Id("notes")),
            Make<ListView>({{"HeightRequest", 120.0}, {"ItemsSource", std::vector<std::string>{"Oil", "Tyres"}},
                            {"ItemTemplate", Template([] {
                                 // The template runs once for each item, which is why the dump
                                 // shows two cells for "Oil" and "Tyres". The path "." binds to
                                 // the item itself, here a plain string. A cell takes one view,
                                 // but a MenuItem may stand beside it without counting as a second
                                 // one.
                                 return Make<ViewCell>({}, Make<Label>({{"Text", Bind(".")}}),
                                                       Make<MenuItem>({{"Text", "Delete"}, {"IsDestructive", true}}));
                             })}}),
            Make<StackLayout>({{"Orientation", StackOrientation::Horizontal}},
                Make<Button>({{"Text", "Cancel"}}, Id("cancel")),
                Make<Button>({{"Text", "Save"}, {"TextColor", DynamicResource{"AccentColor"}}}, Id("save"), Ref(save))))));
    }

    // Filled by Ref(save) while the constructor runs, so a test can reach the button without
    // searching for its id.
    std::shared_ptr<Button> save;
};

class BuilderTest : public formstest::FormsTest {
protected:
    // The members are initialised before this body runs, so the page is already built when the
    // resources are set. Its DynamicResource entries hold only the keys and pick up the colours
    // afterwards. One resource is a Color and the other is text, and both end up as colours on the
    // controls.
    BuilderTest() {
        AppResources().Set("CardColor", Colors::Blue);
        AppResources().Set("AccentColor", "#FF0000");
        person->SetName("Ann");
        person->SetAge(41);
        person->SetPartner(std::make_shared<Person>());
        person->Partner()->SetName("Bea");
        page->SetBindingContext(person);
        app->SetMainPage(std::make_shared<NavigationPage>(page));
    }

    std::shared_ptr<Person> person = std::make_shared<Person>();
    std::shared_ptr<PersonPage> page = std::make_shared<PersonPage>();
    // Takes the app before a main page is set, so it has to look the page up at the time of each
    // call.
    TestDriver driver{*app};
};

TEST_F(BuilderTest, APageBuiltLikeMarkupHasItsTreeBindingsAndResources) {
    // Two spaces stand for one level, and "#" comes before an automation id. Some nodes are never
    // made by the page code: the TableRoot above the sections, and the FileImageSource that the
    // text "person.png" turns into. The age 41 shows as the text "41", and the switch shows False
    // because the fixture leaves Active alone.
    const std::string expected =
        "ContentPage [shown] Title=\"Person\"\n"
        "  ToolbarItem Text=\"Done\"\n"
        "  ScrollView\n"
        "    StackLayout\n"
        "      Frame\n"
        "        StackLayout\n"
        "          Image\n"
        "            FileImageSource\n"
        "          Label #heading Text=\"Ann\"\n"
        "          ActivityIndicator IsRunning=False\n"
        "      Grid\n"
        "        Label Text=\"Name\"\n"
        "        Entry #name Text=\"Ann\" Placeholder=\"Name\"\n"
        "        Label Text=\"Age\"\n"
        "        Entry #age Text=\"41\"\n"
        "        Label Text=\"Active\"\n"
        "        Switch #active IsToggled=False\n"
        "        Label Text=\"Partner\"\n"
        "        Label #partner Text=\"Bea\"\n"
        "      BoxView\n"
        "      TableView\n"
        "        TableRoot\n"
        "          TableSection Title=\"Reminders\"\n"
        "            ViewCell\n"
        "              StackLayout\n"
        "                Label Text=\"Remind me\"\n"
        "                CheckBox #remind\n"
        "          TableSection Title=\"When\"\n"
        "            ViewCell\n"
        "              DatePicker #day\n"
        "            ViewCell\n"
        "              TimePicker #time\n"
        "      Picker #kind Title=\"Kind\"\n"
        "      Editor #notes Placeholder=\"Notes\"\n"
        "      ListView\n"
        "        ViewCell\n"
        "          MenuItem Text=\"Delete\" IsDestructive=True\n"
        "          Label Text=\"Oil\"\n"
        "        ViewCell\n"
        "          MenuItem Text=\"Delete\" IsDestructive=True\n"
        "          Label Text=\"Tyres\"\n"
        "      StackLayout\n"
        "        Button #cancel Text=\"Cancel\"\n"
        "        Button #save Text=\"Save\"\n";
    EXPECT_EQ(TreeDump::Of(*page), expected);

    // Two-way bindings, resources and attached properties as given.
    driver.EnterText("age", "42");
    driver.SetToggled("active", true);
    // The text "42" typed into the entry comes back to the model as an int.
    EXPECT_EQ(person->Age(), 42);
    EXPECT_TRUE(person->Active());
    EXPECT_EQ(page->save->TextColor(), Colors::Red);
    // Replacing the resource under the same key recolours a button that is already built, so the
    // key must stay linked after the first lookup.
    AppResources().Set("AccentColor", Colors::Green);
    EXPECT_EQ(page->save->TextColor(), Colors::Green);
    const auto& partner = driver.Find<Label>("partner");
    EXPECT_EQ(Grid::GetRow(partner), 3);
    // Columns("*,2*") gives two definitions, and index 1 is the one twice as wide. The label's
    // parent is the grid itself, so one step up is enough.
    EXPECT_EQ(KindCast<Grid>(partner.Parent())->ColumnDefinitions()[1].Width, GridLength::Star(2));
    // The heading sits in the horizontal stack inside the frame, hence two steps up.
    EXPECT_EQ(KindCast<Frame>(driver.Find("heading").Parent()->Parent())->BackgroundColor(), Colors::Blue);
}

TEST_F(BuilderTest, MistakesShowWhileTheTreeIsBuilt) {
    EXPECT_THROW(Make<Label>({{"Txet", "typo"}}), ArgumentException);
    // Placeholder is a real property, but not one of a label, so the lookup must respect the kind
    // being made.
    EXPECT_THROW(Make<Label>({{"Placeholder", "an entry's property"}}), ArgumentException);
    EXPECT_THROW(Make<Label>({{"FontSize", "huge"}}), ArgumentException);
    // The two dots leave an empty step in the path, which is refused when the binding is made and
    // not when a context arrives.
    EXPECT_THROW(Make<Label>({{"Text", Bind("a..b")}}), ArgumentException);
    EXPECT_THROW(Make<Grid>({}, Columns("*,wide")), ArgumentException);
    // A frame and a cell hold a single view. The second one throws instead of silently replacing
    // the first, and with a different exception from that for bad names and values.
    EXPECT_THROW(Make<Frame>({}, Make<Label>({}), Make<Label>({})), InvalidOperationException);
    EXPECT_THROW(Make<ViewCell>({}, Make<Label>({}), Make<Label>({})), InvalidOperationException);
}

} // namespace
