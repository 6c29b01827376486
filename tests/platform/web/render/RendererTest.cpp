/*
 * Checks the markup that the web renderers make of the toolkit's elements. A typical test builds
 * an element in code, passes it to screen.Draw and queries the returned Node tree for tags,
 * classes, styles and attributes; the modal and theme tests read the regions of the whole screen
 * instead. The tests of the renderer registry and of CSS numbers need no screen and so use no
 * fixture. Many expectations are exact strings, so a changed order of style declarations or an
 * added one can fail a test here. ASSERT is mostly kept for conditions that the lines after it
 * rely on, such as a size before indexing.
 */
#include "WebRenderTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/CarouselView.h"
#include "platform/forms/Cells.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Image.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/SegmentedControl.h"
#include "platform/forms/TabbedPage.h"
#include "platform/forms/TableView.h"
#include "platform/forms/TintedIconImage.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace platform::forms;
using platform::core::Color;
using platform::web::Node;
using platform::web::ToHtml;

// Adds nothing to its base but a suite name; screen, app, stack, images and RegionHtml, used below
// without a declaration, are inherited from it.
class RendererTest : public webtest::WebRenderTest {};

// Callers rely on the title as visible text: it comes back in the navigation bar, on the tab
// buttons and as the accessible name of a modal layer.
std::shared_ptr<ContentPage> PageTitled(std::string title) {
    auto page = std::make_shared<ContentPage>();
    page->SetTitle(std::move(title));
    return page;
}

// Every kind of the toolkit has a renderer of its own: none falls back to
// the box drawn for unknown views, or to nothing.
TEST_F(RendererTest, EveryElementKindRendersAsItsOwnMarkup) {
    // A row pairs a factory with the expected tag and class; kind serves just to name the row in a
    // failure message.
    struct Case {
        const char* kind;
        // Returns the common base Element, because the table mixes views with pages, cells,
        // sections and menu items.
        std::function<std::shared_ptr<Element>()> make;
        const char* tag;
        const char* cssClass;
    };
    const Case cases[] = {
        {"StackLayout", [] { return std::make_shared<StackLayout>(); }, "div", "k-stack"},
        {"Grid", [] { return std::make_shared<Grid>(); }, "div", "k-grid"},
        {"AbsoluteLayout", [] { return std::make_shared<AbsoluteLayout>(); }, "div", "k-absolute"},
        {"ScrollView", [] { return std::make_shared<ScrollView>(); }, "div", "k-scroll"},
        {"ContentView", [] { return std::make_shared<ContentView>(); }, "div", "k-content"},
        {"Frame", [] { return std::make_shared<Frame>(); }, "div", "k-frame"},
        {"Label", [] { return std::make_shared<Label>(); }, "span", "k-label"},
        {"Button", [] { return std::make_shared<Button>(); }, "button", "k-button"},
        {"Entry", [] { return std::make_shared<Entry>(); }, "input", "k-entry"},
        {"Editor", [] { return std::make_shared<Editor>(); }, "textarea", "k-editor"},
        {"Picker", [] { return std::make_shared<Picker>(); }, "select", "k-picker"},
        {"DatePicker", [] { return std::make_shared<DatePicker>(); }, "span", "k-date"},
        {"TimePicker", [] { return std::make_shared<TimePicker>(); }, "span", "k-time"},
        {"Switch", [] { return std::make_shared<Switch>(); }, "input", "k-switch"},
        {"CheckBox", [] { return std::make_shared<CheckBox>(); }, "input", "k-checkbox"},
        {"ActivityIndicator", [] { return std::make_shared<ActivityIndicator>(); }, "div", "k-spinner"},
        {"BoxView", [] { return std::make_shared<BoxView>(); }, "div", "k-box"},
        {"Image", [] { return std::make_shared<Image>(); }, "img", "k-image"},
        {"TintedIconImage",
         [] {
             // Has a tint but no picture, and must still come out as its own span; what such an
             // icon shows is checked in a test of its own.
             auto icon = std::make_shared<TintedIconImage>();
             icon->SetTintColor(Color(1, 0, 0));
             return icon;
         },
         "span", "k-tinted"},
        {"SegmentedControl", [] { return std::make_shared<SegmentedControl>(); }, "div", "k-segments"},
        {"CarouselView", [] { return std::make_shared<CarouselView>(); }, "div", "k-carousel"},
        {"ListView", [] { return std::make_shared<ListView>(); }, "div", "k-list"},
        {"TableView", [] { return std::make_shared<TableView>(); }, "div", "k-table"},
        {"TableSection", [] { return std::make_shared<TableSection>("S"); }, "section", "k-section"},
        {"ViewCell", [] { return std::make_shared<ViewCell>(std::make_shared<Label>()); }, "li", "k-cell"},
        {"MenuItem", [] { return std::make_shared<MenuItem>(); }, "button", "k-menu-item"},
        {"ToolbarItem", [] { return std::make_shared<ToolbarItem>(); }, "button", "k-toolbar-item"},
        {"ContentPage", [] { return std::make_shared<ContentPage>(); }, "div", "k-content-page"},
        {"NavigationPage", [] { return std::make_shared<NavigationPage>(PageTitled("A")); }, "div", "k-navigation"},
        {"TabbedPage",
         [] {
             auto tabs = std::make_shared<TabbedPage>();
             // One page is enough here; the choice between several tabs is tested further down.
             tabs->Children().Add(PageTitled("A"));
             return tabs;
         },
         "div", "k-tabbed"},
    };
    for (const Case& c : cases) {
        // Keeps the element alive past the drawing, as its id is compared with the markup below.
        const auto element = c.make();
        const Node node = screen.Draw(*element);
        EXPECT_EQ(node.Tag(), c.tag) << c.kind;
        EXPECT_TRUE(node.HasClass(c.cssClass)) << c.kind;
        // The tag cannot tell a real renderer from the fallback box, since many kinds are a plain
        // div too; the class can.
        EXPECT_FALSE(node.HasClass("k-view")) << c.kind;
        // Guards the dereference in the next line. A failure leaves the whole test, so the kinds
        // after this one then go unchecked.
        ASSERT_TRUE(node.Find("id")) << c.kind;
        // The root node must carry the id that Screen derives from the element; the navigation and
        // tab tests use the same id to look for a page in a tree.
        EXPECT_EQ(*node.Find("id"), platform::web::Screen::ElementId(*element)) << c.kind;
    }
}

TEST_F(RendererTest, ControlsShowTheirValuesAndCommonProperties) {
    auto label = std::make_shared<Label>();
    // The angle brackets show that InnerText gives back the text as it was set, not its escaped
    // form.
    label->SetText("Fuel <95>");
    // Colour components run from 0 to 1, so (1, 0, 0) is written as #ff0000.
    label->SetTextColor(Color(1, 0, 0));
    label->SetAutomationId("total");
    auto entry = std::make_shared<Entry>();
    entry->SetText("12.5");
    entry->SetPlaceholder("Litres");
    entry->SetKeyboard(Keyboard::Numeric);
    auto picker = std::make_shared<Picker>();
    picker->SetItemsSource(std::vector<std::string>{"Petrol", "Diesel"});
    // The index counts from 0, so 1 selects "Diesel", the second option.
    picker->SetSelectedIndex(1);
    auto hidden = std::make_shared<BoxView>();
    hidden->SetIsVisible(false);
    auto button = std::make_shared<Button>();
    button->SetIsEnabled(false);
    // Thickness is given as left, top, right, bottom, while CSS wants top, right, bottom, left:
    // (1, 2, 3, 4) becomes 2px 3px 4px 1px. Four different numbers make any swapped side visible.
    button->SetMargin(Thickness(1, 2, 3, 4));
    auto image = std::make_shared<Image>();
    image->SetSource(ImageSource::FromFile("car.png"));

    const Node labelNode = screen.Draw(*label);
    EXPECT_EQ(labelNode.InnerText(), "Fuel <95>");
    EXPECT_EQ(*labelNode.Find("data-aid"), "total");
    // Compares the whole style, so a label with just a colour set must not write defaults for its
    // other properties.
    EXPECT_EQ(*labelNode.Find("style"), "color:#ff0000;");

    const Node entryNode = screen.Draw(*entry);
    EXPECT_EQ(*entryNode.Find("value"), "12.5");
    EXPECT_EQ(*entryNode.Find("placeholder"), "Litres");
    // "decimal" asks the browser for a keyboard with a decimal separator, which a value like 12.5
    // needs.
    EXPECT_EQ(*entryNode.Find("inputmode"), "decimal");

    const Node pickerNode = screen.Draw(*picker);
    const auto options = pickerNode.FindAll("option");
    // This picker has no title, and two items give exactly two options, so the option indices
    // below are those of the items.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[1]->InnerText(), "Diesel");
    EXPECT_TRUE(options[1]->Find("selected"));
    EXPECT_FALSE(options[0]->Find("selected"));

    // An invisible view stays in the markup with the hidden attribute instead of being left out.
    EXPECT_TRUE(screen.Draw(*hidden).Find("hidden"));
    const Node buttonNode = screen.Draw(*button);
    EXPECT_TRUE(buttonNode.Find("disabled"));
    EXPECT_EQ(*buttonNode.Find("style"), "margin:2px 3px 4px 1px;");
    EXPECT_EQ(*screen.Draw(*image).Find("src"), "/f/car.png");
}

// An image whose box follows its picture is given the picture's size, so
// that the page does not move as the picture loads; one sized by its page
// keeps that size alone, and a picture of unknown size gets none.
TEST_F(RendererTest, AnImageWithoutASizeOfItsOwnTakesItsPicturesSizeBeforeItLoads) {
    // The key is the path as it is given to FromFile. "/records/other.jpg" has no entry, which is
    // what makes it the picture of unknown size.
    images.sizes["/records/car.jpg"] = {4032, 3024};
    struct Case {
        const char* name;
        const char* file;
        // -1 means that the page asks for no size of its own; the loop then leaves the setter
        // uncalled and the image keeps its default.
        double widthRequest;
        double heightRequest;
        // nullopt expects the attribute to be absent, which is not the same as an empty one.
        std::optional<std::string> width;
        std::optional<std::string> height;
    };
    const Case cases[] = {
        {"no size of its own", "/records/car.jpg", -1, -1, "4032", "3024"},
        {"a height of its own", "/records/car.jpg", -1, 35, std::nullopt, std::nullopt},
        {"a width of its own", "/records/car.jpg", 35, -1, std::nullopt, std::nullopt},
        {"a picture of unknown size", "/records/other.jpg", -1, -1, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = std::make_shared<Image>();
        image->SetSource(ImageSource::FromFile(c.file));
        if (c.widthRequest >= 0) image->SetWidthRequest(c.widthRequest);
        if (c.heightRequest >= 0) image->SetHeightRequest(c.heightRequest);
        const Node node = screen.Draw(*image);
        // With a height of 35 neither attribute may appear, not even the width: 4032 pixels of
        // width beside a height of 35 would distort the picture. Left alone, the browser works out
        // the missing side from the picture's proportions.
        EXPECT_EQ(node.Find("width"), c.width) << ToHtml(node);
        EXPECT_EQ(node.Find("height"), c.height) << ToHtml(node);
    }
}

// A tinted icon colours its picture's shape; one without a picture shows
// nothing, not a square of its tint.
TEST_F(RendererTest, TintedIconsColourOnlyAPicture) {
    auto bare = std::make_shared<TintedIconImage>();
    bare->SetTintColor(Color(1, 0, 0));
    const Node bareNode = screen.Draw(*bare);
    // Passes without a style as well as with one that sets no background; the && keeps a missing
    // style from being dereferenced.
    EXPECT_FALSE(bareNode.Find("style") && bareNode.Find("style")->find("background-color") != std::string::npos)
        << ToHtml(bareNode);
    // value_or turns a missing attribute into a failed comparison instead of a dereference of an
    // empty optional.
    EXPECT_EQ(bareNode.Find("aria-hidden").value_or(""), "true");

    auto icon = std::make_shared<TintedIconImage>();
    icon->SetTintColor(Color(1, 0, 0));
    icon->SetSource(ImageSource::FromFile("cloud.png"));
    const Node iconNode = screen.Draw(*icon);
    ASSERT_TRUE(iconNode.Find("style"));
    // The colour fills the element's box and the mask cuts it to the picture's shape, so both
    // declarations are needed: without the mask the box would be a coloured square.
    EXPECT_NE(iconNode.Find("style")->find("background-color:#ff0000"), std::string::npos);
    EXPECT_NE(iconNode.Find("style")->find("mask-image:url(/f/cloud.png)"), std::string::npos);
    EXPECT_EQ(iconNode.Find("aria-hidden").value_or(""), "true") << "without a description it only decorates";
    // Draws the same icon again after the change: with a description it stops being decoration and
    // becomes an image with a name.
    icon->SetDescription("Cloud copy");
    const Node namedNode = screen.Draw(*icon);
    EXPECT_EQ(namedNode.Find("role").value_or(""), "img");
    EXPECT_EQ(namedNode.Find("aria-label").value_or(""), "Cloud copy");
}

// A label in a taller place (a row of a grid) puts its text where its
// vertical alignment says.
TEST_F(RendererTest, LabelsPlaceTheirTextVertically) {
    // Start expects no style at all, as content sits at the top of its box by default; a missing
    // style attribute counts as the empty string in the comparison below.
    const std::pair<TextAlignment, const char*> cases[] = {
        {TextAlignment::Start, ""}, {TextAlignment::Center, "align-content:center;"}, {TextAlignment::End, "align-content:end;"}};
    for (const auto& [alignment, style] : cases) {
        auto label = std::make_shared<Label>();
        label->SetText("Cloud copy");
        label->SetValue(TextAlignmentElement::VerticalTextAlignmentProperty, platform::forms::Value(alignment));
        const Node node = screen.Draw(*label);
        EXPECT_EQ(node.Find("style").value_or(""), style) << static_cast<int>(alignment);
    }
}

// Date and time pickers show their value as the lists do, in the current
// culture, not in the invariant one.
TEST_F(RendererTest, DateAndTimePickersShowTheirValuesInTheCurrentCulture) {
    struct Case {
        const char* culture;
        const char* date;
        const char* time;
    };
    // The day, 16, cannot be taken for a month, so a swapped order shows. The hour 7 tells the
    // padded "07:05" from "7:05 AM".
    const Case cases[] = {{"de-DE", "16.03.2019", "07:05"}, {"en-US", "3/16/2019", "7:05 AM"}};
    // The current culture outlives this test, so it is kept here and put back after the loop. The
    // checks inside the loop are EXPECTs, which carry on after a failure; an ASSERT would return
    // before the culture is restored.
    const auto previous = platform::core::CultureInfo::CurrentCulture();
    auto date = std::make_shared<DatePicker>();
    // "d" is the short date pattern and, below, "t" the short time pattern; what they produce
    // depends on the culture.
    date->SetFormat("d");
    date->SetDate(platform::core::DateTime(2019, 3, 16));
    auto time = std::make_shared<TimePicker>();
    time->SetFormat("t");
    time->SetTime(platform::core::TimeSpan(7, 5, 0));
    for (const Case& c : cases) {
        // The two pickers are made once and drawn under both cultures, so their text has to be
        // formed at drawing time, not when the value is set.
        platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo(c.culture));
        const Node dateNode = screen.Draw(*date);
        // The button carries the text for the reader, while the input beside it holds the value in
        // the form that HTML prescribes for dates.
        EXPECT_EQ(dateNode.FindAll("button").at(0)->InnerText(), c.date) << c.culture;
        // The browser's own picker still gets the fixed form it reads.
        EXPECT_EQ(*dateNode.FindAll("input").at(0)->Find("value"), "2019-03-16") << c.culture;
        EXPECT_EQ(screen.Draw(*time).FindAll("button").at(0)->InnerText(), c.time) << c.culture;
    }
    platform::core::CultureInfo::SetCurrentCulture(previous);
}

// A renderer with no members of its own serves every element of its kind;
// one with state, however small, is made for each element.
TEST(RendererRegistryTest, OnlyRenderersWithoutStateAreShared) {
    // Draws the same as Counting and differs from it just by the missing data member, so a
    // different answer from the registry can come from nothing else.
    struct Stateless final : platform::web::ElementRenderer {
        Node Render(Element&, platform::web::RenderContext&) override { return Node("span"); }
    };
    struct Counting final : platform::web::ElementRenderer {
        Node Render(Element&, platform::web::RenderContext&) override { return Node("span"); }
        int drawn = 0;
    };
    platform::web::WebRendererRegistry registry;
    platform::web::RegisterRenderer<Label, Stateless>(registry);
    platform::web::RegisterRenderer<Button, Counting>(registry);
    Label label;
    Button button;
    // Find gives a pointer to the factory registered for the element's type. It is dereferenced
    // unchecked because both types were registered just above.
    const auto& labels = *registry.Find(label);
    const auto& buttons = *registry.Find(button);
    // Calls the factory twice: equal results mean that one renderer is shared.
    EXPECT_EQ(labels(), labels());
    // Both results live until the comparison is done, so a second renderer cannot turn up at the
    // address of a first one already freed.
    EXPECT_NE(buttons(), buttons());
    // Neither struct overrides FollowsElement, so this pins the answer of the base class, with
    // state and without.
    EXPECT_TRUE(labels()->FollowsElement());
    EXPECT_TRUE(buttons()->FollowsElement());
}

TEST(CssNumberTest, NumbersAreWrittenWithoutExponentOrTrailingZeros) {
    struct Case {
        double value;
        const char* css;
    };
    // At most three decimals are written: 0.1234 gives 0.123, and -0.0001 gives 0 without a
    // leftover minus sign. 1e20 is spelled out in digits. NaN and infinity become 0, because a
    // browser drops a declaration whose number it cannot read.
    const Case cases[] = {
        {6, "6"},         {-3, "-3"},       {0.0, "0"},         {-0.0, "0"},
        {1.5, "1.5"},     {12.25, "12.25"}, {0.1234, "0.123"},  {-0.0001, "0"},
        {1e20, "100000000000000000000"},    {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::web::CssNumber(c.value), c.css) << c.value;
        // The unit follows zero too, so 0 gives "0px".
        EXPECT_EQ(platform::web::CssPx(c.value), std::string(c.css) + "px") << c.value;
    }
}

TEST_F(RendererTest, GridTracksAndPlacesItsChildren) {
    auto grid = std::make_shared<Grid>();
    // An absolute width becomes pixels, a star share becomes fr with its weight, and Auto stays
    // auto.
    grid->SetColumnDefinitions({{GridLength::Absolute(40)}, {GridLength::Star(2)}, {GridLength::Auto()}});
    auto label = std::make_shared<Label>();
    // Rows and columns count from 0 here but from 1 in CSS: row 1 is written as 2 and column 2 as
    // 3.
    Grid::SetRow(*label, 1);
    Grid::SetColumn(*label, 2);
    // The span reaches past the three defined columns and is still written as given. The row span
    // is not set and comes out as 1.
    Grid::SetColumnSpan(*label, 2);
    grid->Children().Add(label);
    const Node node = screen.Draw(*grid);
    EXPECT_NE(node.Find("style")->find("grid-template-columns:40px 2fr auto;"), std::string::npos);
    EXPECT_NE(node.Children().at(0).Find("style")->find("grid-row:2 / span 1;grid-column:3 / span 2;"), std::string::npos);
}

// An expanding child of a stack takes the spare room along the stack: a
// filling one grows itself, the others sit in the room as their alignment
// says, beside their own margin (an icon at the row's end, not in the
// middle of a grown box).
TEST_F(RendererTest, ExpandingStackChildrenSitInTheSpareRoomAsTheyAreAligned) {
    struct Case {
        StackOrientation orientation;
        LayoutOptions along;
        const char* style;
    };
    // The auto margin has to come after the margin shorthand, which would otherwise reset it. For
    // EndAndExpand it replaces the 16px at the start and takes the spare room there, while the
    // 16px at the end stay. The last row does not expand and gets nothing beyond its margin.
    const std::vector<Case> cases = {
        {StackOrientation::Horizontal, LayoutOptions::FillAndExpand(), "margin:0px 16px 0px 16px;flex-grow:1;"},
        {StackOrientation::Horizontal, LayoutOptions::EndAndExpand(), "margin:0px 16px 0px 16px;margin-inline-start:auto;"},
        {StackOrientation::Horizontal, LayoutOptions::StartAndExpand(), "margin:0px 16px 0px 16px;margin-inline-end:auto;"},
        {StackOrientation::Vertical, LayoutOptions::CenterAndExpand(),
         "margin:0px 16px 0px 16px;margin-top:auto;margin-bottom:auto;"},
        {StackOrientation::Horizontal, LayoutOptions::End(), "margin:0px 16px 0px 16px;"},
    };
    for (const auto& c : cases) {
        auto stack = std::make_shared<StackLayout>();
        stack->SetOrientation(c.orientation);
        auto child = std::make_shared<Label>();
        child->SetMargin(Thickness(16, 0, 16, 0));
        // Sets the alignment along the stack's direction alone; the other axis keeps its default,
        // which the expected styles show adds no declaration.
        if (c.orientation == StackOrientation::Horizontal) child->SetHorizontalOptions(c.along);
        else child->SetVerticalOptions(c.along);
        stack->Children().Add(child);
        const Node node = screen.Draw(*stack);
        EXPECT_EQ(node.Children().at(0).Find("style").value_or(""), c.style) << c.style;
    }
}

TEST_F(RendererTest, NavigationBarShowsTheTopPageWithBackAndToolbar) {
    auto root = PageTitled("Garage");
    auto detail = PageTitled("Car <1>");
    detail->ToolbarItems().Add(std::make_shared<ToolbarItem>("Save", "", [] {}, ToolbarItemOrder::Primary));
    detail->ToolbarItems().Add(std::make_shared<ToolbarItem>("Export", "", [] {}, ToolbarItemOrder::Secondary));
    auto navigation = std::make_shared<NavigationPage>(root);
    app->SetMainPage(navigation);
    // Runs the main dispatcher until the push has finished, so that the drawing below finds the
    // detail page on top.
    platform::async::Dispatcher::Main().RunUntilComplete(navigation->PushAsync(detail));

    const Node node = screen.Draw(*navigation);
    // Refers into node, which has to outlive it.
    const Node& bar = node.Children().at(0);
    EXPECT_EQ(bar.FindAll("h1").at(0)->InnerText(), "Car <1>");
    // The back button comes first in the bar and bears the title of the page it leads to, not of
    // the one shown.
    EXPECT_EQ(bar.Children().at(0).InnerText(), "Garage");
    EXPECT_TRUE(bar.Children().at(0).HasClass("k-back"));
    // Back, Save and Export.
    EXPECT_EQ(bar.FindAll("button").size(), 3u);
    // The text is "Save" alone, so the secondary item lies outside the primary toolbar and not
    // nested in it.
    EXPECT_EQ(node.FindBy("class", "k-toolbar")->InnerText(), "Save");
    EXPECT_EQ(node.FindBy("class", "k-toolbar-secondary")->InnerText(), "Export");
    // The page under the bar is the top one, drawn once.
    EXPECT_EQ(node.FindAll("h1").size(), 1u);
    EXPECT_NE(node.FindBy("id", platform::web::Screen::ElementId(*detail)), nullptr);
    // The covered page is missing from the tree altogether, not just hidden.
    EXPECT_EQ(node.FindBy("id", platform::web::Screen::ElementId(*root)), nullptr);
}

TEST_F(RendererTest, TabbedPageShowsTheCurrentTabAndATabBar) {
    auto tabs = std::make_shared<TabbedPage>();
    auto first = PageTitled("Vehicles");
    auto second = PageTitled("Statistics");
    second->SetIconImageSource(ImageSource::FromFile("stats.svg"));
    tabs->Children().Add(first);
    tabs->Children().Add(second);
    // Chooses the tab that was added last, so that a renderer which simply draws the first page
    // fails.
    tabs->SetCurrentPage(second);
    const Node node = screen.Draw(*tabs);
    const auto buttons = node.FindAll("button");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->InnerText(), "Vehicles");
    // The state is written out for the unselected tab as well, instead of leaving the attribute
    // off.
    EXPECT_EQ(*buttons[0]->Find("aria-selected"), "false");
    EXPECT_EQ(*buttons[1]->Find("aria-selected"), "true");
    EXPECT_EQ(*buttons[1]->FindAll("img").at(0)->Find("src"), "/f/stats.svg");
    EXPECT_NE(node.FindBy("id", platform::web::Screen::ElementId(*second)), nullptr);
    EXPECT_EQ(node.FindBy("id", platform::web::Screen::ElementId(*first)), nullptr);
}

// A row: a label bound to the item, and a delete action.
class NameCell : public ViewCell {
public:
    // The template makes such a cell for a row, so the constructor has to set up the whole
    // content; the item arrives later, through the binding.
    NameCell() {
        auto label = std::make_shared<Label>();
        // The path "." binds to the item itself and not to a property of it, as the lists below
        // hold plain strings.
        label->SetBinding(Label::TextProperty, ".");
        SetView(label);
        auto remove = std::make_shared<MenuItem>();
        remove->SetText("Delete");
        remove->SetIsDestructive(true);
        ContextActions().Add(remove);
    }
};

TEST_F(RendererTest, ListRowsComeFromTheTemplateWithTheirContextActions) {
    auto list = std::make_shared<ListView>();
    list->SetItemTemplate(DataTemplate::For<NameCell>());
    // The third item looks like markup, to check that it reaches the page as text.
    list->SetItemsSource(std::vector<std::string>{"Oil", "Tyres", "<b>Brakes</b>"});
    const Node node = screen.Draw(*list);
    const auto rows = node.FindAll("li");
    ASSERT_EQ(rows.size(), 3u);
    // InnerText has the item unescaped; the check on ToHtml below shows that no raw tag gets into
    // the written HTML.
    EXPECT_EQ(rows[2]->FindAll("span").at(0)->InnerText(), "<b>Brakes</b>");
    // Rows without a record key are known by their cell's id; their actions
    // open from the row's menu button.
    EXPECT_EQ(*rows[0]->Find("data-key"), *rows[0]->Find("id"));
    EXPECT_NE(rows[0]->FindBy("aria-haspopup", "menu"), nullptr);
    EXPECT_EQ(ToHtml(node).find("<b>"), std::string::npos);
    // The menu button is named as the head says, in the language of its texts.
    EXPECT_NE(rows[0]->FindBy("aria-label", "Actions"), nullptr);
    // Replaces the default name "Actions". It is passed as a function, and the next drawing of the
    // same list must already use its result.
    screen.SetRowMenuName([] { return std::string("Mehr"); });
    EXPECT_NE(screen.Draw(*list).FindAll("li").at(0)->FindBy("aria-label", "Mehr"), nullptr);
}

TEST_F(RendererTest, TableSectionsHaveTitlesAndCells) {
    auto table = std::make_shared<TableView>();
    auto root = std::make_shared<TableRoot>();
    auto section = std::make_shared<TableSection>("Reminders");
    // The switch is wrapped in a ViewCell, which is what becomes the li counted below; the
    // section's title stands in an h2 and adds no row.
    section->Add(std::make_shared<ViewCell>(std::make_shared<Switch>()));
    root->Add(section);
    table->SetRoot(root);
    const Node node = screen.Draw(*table);
    EXPECT_EQ(node.FindAll("h2").at(0)->InnerText(), "Reminders");
    EXPECT_EQ(node.FindAll("li").size(), 1u);
    EXPECT_NE(node.FindBy("role", "switch"), nullptr);
}

TEST_F(RendererTest, ModalPagesGetLayersOverThePage) {
    // The push has to be complete before the regions are rendered, or the layer might not be there
    // yet.
    platform::async::Dispatcher::Main().RunUntilComplete(app->PushModalAsync(PageTitled("Edit")));
    const auto regions = screen.RenderRegions();
    // Chrome and page come first, then one region for the open modal page; the modal ids count
    // from 1.
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].Id, "chrome");
    EXPECT_EQ(regions[1].Id, "page");
    EXPECT_EQ(regions[2].Id, "modal-1");
    EXPECT_NE(regions[2].Html.find("role=\"dialog\""), std::string::npos);
    // Named by its page's title, or by that of the page its navigation shows.
    EXPECT_NE(regions[2].Html.find("aria-label=\"Edit\""), std::string::npos);
    // This navigation page has no title of its own, so its layer must take the name of the page
    // inside it.
    platform::async::Dispatcher::Main().RunUntilComplete(
        app->PushModalAsync(std::make_shared<NavigationPage>(PageTitled("Choose a shop"))));
    // Index 3 is the second modal layer, after chrome, page and modal-1.
    EXPECT_NE(screen.RenderRegions().at(3).Html.find("aria-label=\"Choose a shop\""), std::string::npos);
}

// The theme's colours are CSS custom properties; switching the theme
// restyles the screen: the custom properties and the elements that follow
// the resources.
TEST_F(RendererTest, ThemeColoursAreCustomPropertiesThatFollowATheme) {
    app->Resources().Set("PageBackground", Value(Color::FromRgb(0x11, 0x22, 0x33)));
    // A resource that is not a colour must stay out of the custom properties; the comparison of
    // the whole chrome region below would show it.
    app->Resources().Set("Title", Value(std::string("not a colour")));
    auto box = std::make_shared<BoxView>();
    // Ties the background to the resource key and not to its present value, so the box picks up
    // the colour set later.
    box->SetDynamicResource(VisualElement::BackgroundColorProperty, "PageBackground");
    stack->Children().Add(box);
    EXPECT_EQ(RegionHtml("chrome"), "<div data-region=\"chrome\" class=\"k-theme\" style=\"--PageBackground:#112233;\"></div>");
    EXPECT_NE(RegionHtml("page").find("background-color:#112233"), std::string::npos);

    // Setting the key again stands for the change of theme. The box is not touched, yet both its
    // own style and the custom property must show the new colour.
    app->Resources().Set("PageBackground", Value(Color::FromRgb(0xff, 0xff, 0xff)));
    EXPECT_NE(RegionHtml("chrome").find("--PageBackground:#ffffff;"), std::string::npos);
    EXPECT_NE(RegionHtml("page").find("background-color:#ffffff"), std::string::npos);
}

} // namespace

namespace {

// What a keyboard and a screen reader need of the markup: rows are reached
// with Tab unless they hold fields of their own, which their caption names;
// a view that answers taps is a button; the carousel's dots are buttons
// named by their number; plain buttons are marked as such.
TEST_F(RendererTest, RowsFieldsAndTappableViewsAreReachedAndNamed) {
    auto list = std::make_shared<ListView>();
    list->SetItemTemplate(DataTemplate::For<NameCell>());
    list->SetItemsSource(std::vector<std::string>{"Oil"});
    const Node listNode = screen.Draw(*list);
    // This row holds just a label, so it takes a tab stop itself.
    EXPECT_EQ(*listNode.FindAll("li").at(0)->Find("tabindex"), "0");

    // A form row: its caption names its switch and its entries, the one with a placeholder (a hint) too.
    auto caption = std::make_shared<Label>();
    caption->SetText("Reminders");
    auto row = std::make_shared<StackLayout>();
    // The caption is added first; the check below takes the first span of the row to be it.
    row->Children().Add(caption);
    row->Children().Add(std::make_shared<Switch>());
    row->Children().Add(std::make_shared<Entry>());
    auto hinted = std::make_shared<Entry>();
    hinted->SetPlaceholder("Litres");
    row->Children().Add(hinted);
    auto table = std::make_shared<TableView>();
    auto root = std::make_shared<TableRoot>();
    auto section = std::make_shared<TableSection>("Settings");
    section->Add(std::make_shared<ViewCell>(row));
    root->Add(section);
    table->SetRoot(root);
    const Node tableNode = screen.Draw(*table);
    const Node* formRow = tableNode.FindAll("li").at(0);
    EXPECT_FALSE(formRow->Find("tabindex")) << "its fields take the focus";
    const auto captionId = *formRow->FindAll("span").at(0)->Find("id");
    // A switch is drawn as an input too, so the three are the switch, the plain entry and the
    // hinted one, in the order they were added.
    const auto inputs = formRow->FindAll("input");
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0]->Find("aria-labelledby"), captionId);
    EXPECT_EQ(inputs[1]->Find("aria-labelledby"), captionId);
    EXPECT_EQ(inputs[2]->Find("aria-labelledby"), captionId);

    auto icon = std::make_shared<Image>();
    // The recognizer has no handler; its mere presence is enough to make the image a button that
    // takes the focus.
    icon->GestureRecognizers().Add(std::make_shared<TapGestureRecognizer>());
    const Node iconNode = screen.Draw(*icon);
    EXPECT_EQ(*iconNode.Find("role"), "button");
    EXPECT_EQ(*iconNode.Find("tabindex"), "0");

    auto carousel = std::make_shared<CarouselView>();
    carousel->SetItemTemplate(DataTemplate::For<Label>());
    carousel->SetItemsSource(Value(std::make_shared<platform::core::ObservableCollection<std::string>>(
        std::initializer_list<std::string>{"A", "B"})));
    carousel->SetShowIndicators(true);
    const Node carouselNode = screen.Draw(*carousel);
    // The pointers lead into carouselNode, which must stay alive while they are used. Buttons
    // other than the indicators are dropped, so that the count below concerns the dots alone.
    auto dots = carouselNode.FindAll("button");
    std::erase_if(dots, [](const Node* button) { return !button->HasClass("k-indicator"); });
    ASSERT_EQ(dots.size(), 2u);
    // The name gives the dot's number and the total, so the second of two items is "2 / 2".
    EXPECT_EQ(*dots[1]->Find("aria-label"), "2 / 2");
    // No position was set, so the first item is the current one.
    EXPECT_EQ(*dots[0]->Find("aria-current"), "true");

    auto plain = std::make_shared<Button>();
    auto filled = std::make_shared<Button>();
    filled->SetBackgroundColor(Color(0, 0, 1));
    // A button without a background of its own counts as plain; setting one takes the class away.
    EXPECT_TRUE(screen.Draw(*plain).HasClass("k-plain"));
    EXPECT_FALSE(screen.Draw(*filled).HasClass("k-plain"));
}

// A form row of a caption, a field and the field's message (the grid of the
// editors' rows): the caption names the field, the message describes it;
// a picker's title is its prompt and a date picker's button says its value
// after the caption.
TEST_F(RendererTest, FormRowsTieTheirCaptionsAndMessagesToTheirFields) {
    struct Case {
        const char* name;
        // A factory, so that each pass of the loop puts a new field into its own new grid.
        std::function<std::shared_ptr<View>()> field;
        const char* fieldTag;
    };
    const std::vector<Case> cases{
        {"an entry with a placeholder", [] {
             auto entry = std::make_shared<Entry>();
             entry->SetPlaceholder("e.g. 12.50");
             return entry;
         }, "input"},
        {"a picker with a title", [] {
             auto picker = std::make_shared<Picker>();
             picker->SetTitle("Choose a vehicle");
             return picker;
         }, "select"},
        {"a date picker", [] { return std::make_shared<DatePicker>(); }, "button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto caption = std::make_shared<Label>();
        caption->SetText("Amount");
        auto message = std::make_shared<Label>();
        message->SetText("Please enter an amount");
        // Marks the label as a message; without this nothing set here would tell it from a second
        // caption.
        message->SetIsFieldMessage(true);
        auto grid = std::make_shared<Grid>();
        grid->Children().Add(caption);
        auto field = c.field();
        // The caption keeps the default cell, row 0 and column 0; the field goes beside it and the
        // message into the row below.
        field->SetValue(Grid::ColumnProperty, Value(1));
        grid->Children().Add(field);
        message->SetValue(Grid::RowProperty, Value(1));
        grid->Children().Add(message);
        auto section = std::make_shared<TableSection>("Expense");
        section->Add(std::make_shared<ViewCell>(grid));
        auto root = std::make_shared<TableRoot>();
        root->Add(section);
        auto table = std::make_shared<TableView>();
        table->SetRoot(root);

        const Node tableNode = screen.Draw(*table);
        const auto spans = tableNode.FindAll("span");
        const auto captionId = *spans.at(0)->Find("id");
        // The message was added last, so it is the last span, even after those a date picker draws
        // for itself. The class check in the next line confirms it.
        const Node* messageNode = spans.back();
        ASSERT_TRUE(messageNode->HasClass("k-field-message"));
        // For the date picker this finds the button that shows the date, as that is the part which
        // takes the name.
        const auto fields = tableNode.FindAll(c.fieldTag);
        ASSERT_EQ(fields.size(), 1u);
        const auto labelledBy = fields[0]->Find("aria-labelledby").value_or("");
        // aria-labelledby is a list of ids separated by spaces, and the caption's must come first.
        // With a single id, find returns npos and substr keeps the whole string.
        EXPECT_EQ(labelledBy.substr(0, labelledBy.find(' ')), captionId);
        // A date picker's button: the caption, then the picker's own element, which shows the value.
        if (std::string_view(c.fieldTag) == "button") {
            EXPECT_NE(labelledBy.find(' '), std::string::npos);
        }
        // The message is linked as the description and not as part of the name, so a screen reader
        // can read it after the caption.
        EXPECT_EQ(fields[0]->Find("aria-describedby"), messageNode->Find("id"));
    }
}

} // namespace
