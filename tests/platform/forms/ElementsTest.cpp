/*
 * Exercises the controls without a screen: styles and shared properties, commands behind buttons,
 * behaviours, pickers, the parent and child links, image sources and the order in which value
 * sources win. Most tests set a binding, give the element a context and then change one side to
 * see the other follow. SetValueFromPlatform stands for input by a person, while the plain setters
 * stand for application code.
 */
#include "FormsTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"
#include "platform/core/ObservableCollection.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Style.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using formstest::Person;
using platform::core::Color;
using platform::core::ObservableCollection;

std::shared_ptr<Person> MakePerson(std::string name) {
    auto person = std::make_shared<Person>();
    person->SetName(std::move(name));
    return person;
}

class ElementsTest : public formstest::FormsTest {};

// A style made for Entry is put on a label as well. The colour and size setters apply to both
// because the kinds share the same property objects, and the placeholder setter is passed over on
// the label without an error.
TEST_F(ElementsTest, SharedTextPropertiesLetOneStyleServeSeveralKinds) {
    auto entryStyle = Style::Create<Entry>();
    entryStyle->AddSetter(Entry::TextColorProperty, "#FF0000")
        .AddSetter(Entry::FontSizeProperty, "Large")
        .AddSetter(Entry::PlaceholderProperty, "only for inputs");
    AppResources().Set("EntryStyle", entryStyle);
    Label label;
    Entry entry;
    label.SetDynamicResource(VisualElement::StyleProperty, "EntryStyle");
    entry.SetDynamicResource(VisualElement::StyleProperty, "EntryStyle");

    EXPECT_EQ(label.TextColor(), Colors::Red);
    EXPECT_EQ(label.FontSize(), GetNamedSize<Label>(NamedSize::Large));
    EXPECT_EQ(entry.Placeholder(), "only for inputs");
    EXPECT_EQ(BindableProperty::Find(label, "Placeholder"), nullptr);
    // Compares addresses: the label has no copy of its own, it answers with the one shared
    // property.
    EXPECT_EQ(BindableProperty::Find(label, "TextColor"), &TextElement::TextColorProperty);
}

// A control of the application built from the shared property groups.
class Badge : public View, public WithTextColor<Badge>, public WithFont<Badge>, public WithPadding<Badge> {
public:
    KELO_ELEMENT_KIND(Badge, View)
};

// Badge defines no property itself. The three groups bring text colour, font and padding, so a
// style written for Label works on it, and the typed setters store under the same properties that
// other controls use.
TEST_F(ElementsTest, PropertyGroupMixinsGiveANewControlTheSharedPropertiesAndAccessors) {
    auto labelStyle = Style::Create<Label>();
    labelStyle->AddSetter(Label::TextColorProperty, "#0000FF").AddSetter(Label::FontSizeProperty, "Large");
    Badge badge;
    badge.SetStyle(labelStyle);
    EXPECT_EQ(badge.TextColor(), Colors::Blue);
    EXPECT_EQ(badge.FontSize(), GetNamedSize<Badge>(NamedSize::Large));

    badge.SetFontAttributes(FontAttributes::Bold);
    badge.SetPadding(Thickness(4));
    EXPECT_EQ(badge.GetValue<FontAttributes>(FontElement::FontAttributesProperty), FontAttributes::Bold);
    EXPECT_EQ(badge.GetValue<Thickness>(Layout::PaddingProperty), Thickness(4));
    EXPECT_EQ(BindableProperty::Find(badge, "Padding"), &PaddingElement::PaddingProperty);
    // Text alignment belongs to a group Badge does not take, so it stays unknown to it.
    EXPECT_EQ(BindableProperty::Find(badge, "HorizontalTextAlignment"), nullptr);
}

// Default is a different size for a label and a button, while Medium is the same for both. A size
// given as text may be a name, in any of the letter cases used here, or a number such as "15.5";
// anything else throws.
TEST_F(ElementsTest, NamedFontSizesDependOnTheElementKind) {
    Label label;
    Button button;
    EXPECT_EQ(label.FontSize(), GetNamedSize<Label>(NamedSize::Default));
    EXPECT_EQ(button.FontSize(), GetNamedSize<Button>(NamedSize::Default));
    EXPECT_NE(label.FontSize(), button.FontSize());
    EXPECT_EQ(GetNamedSize<Label>(NamedSize::Medium), GetNamedSize(NamedSize::Medium, button));
    button.SetValue(Button::FontSizeProperty, "medium");
    EXPECT_EQ(button.FontSize(), GetNamedSize<Button>(NamedSize::Medium));
    button.SetValue(Button::FontSizeProperty, "15.5");
    EXPECT_EQ(button.FontSize(), 15.5);
    EXPECT_THROW(button.SetValue(Button::FontSizeProperty, "huge"), platform::core::ArgumentException);
    EXPECT_FALSE(button.IsSet(Label::TextProperty));
}

// A save button whose command closes the page frees itself while it is
// clicked: the click must not touch it after the command ran.
TEST_F(ElementsTest, AButtonOrMenuItemMayBeFreedByItsOwnCommand) {
    auto button = std::make_shared<Button>();
    auto item = std::make_shared<MenuItem>();
    int clicks = 0;
    button->Clicked.Add([&](Button&) { ++clicks; });
    item->Clicked.Add([&](MenuItem&) { ++clicks; });
    // The lambda captures the local pointer by reference, and that pointer is the only owner. The
    // reset therefore destroys the button in the middle of its own SendClicked.
    button->SetCommand(std::make_shared<Command<>>([&] { button.reset(); }));
    item->SetCommand(std::make_shared<Command<>>([&] { item.reset(); }));
    button->SendClicked();
    EXPECT_TRUE(item->Activate());
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(item, nullptr);
    // Each Clicked handler was still counted, although both senders are gone by now.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ElementsTest, AButtonFollowsItsCommand) {
    bool allowed = false;
    std::vector<int> executed;
    auto command = std::make_shared<Command<int>>([&](int value) { executed.push_back(value); },
                                                  [&](int) { return allowed; });
    Button button;
    int clicks = 0;
    int enabledChanges = 0;
    button.Clicked.Add([&](Button&) { ++clicks; });
    // Adds one for a change of IsEnabled and zero for any other property.
    button.PropertyChanged.Add([&](auto&, const auto& args) { enabledChanges += args.PropertyName == "IsEnabled"; });
    // Set before the command, so the first question to the command already has an int to work
    // with.
    button.SetCommandParameter(Value(7));
    button.SetCommand(command);
    EXPECT_FALSE(button.IsEnabled());
    // A disabled button raises no Clicked and runs no command.
    button.SendClicked();
    EXPECT_EQ(clicks, 0);

    allowed = true;
    command->ChangeCanExecute();
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(enabledChanges, 2); // once for the command, once for the change of its answer
    button.SendClicked();
    EXPECT_EQ(executed, std::vector<int>{7});
    EXPECT_EQ(clicks, 1);

    button.SetIsEnabled(false); // set off, whatever the command says
    button.SendClicked();
    EXPECT_EQ(clicks, 1);

    button.SetCommand(nullptr); // no longer listening to the old command
    // Reset after the command is removed, so that only a notification from the old command could
    // be counted.
    enabledChanges = 0;
    command->ChangeCanExecute();
    EXPECT_EQ(enabledChanges, 0);
}

// Keeps an input's text at most three characters long, as masking
// behaviours do: it changes the text from inside TextChanged.
class MaxThree : public Behavior<Entry> {
public:
    int attached = 0;

protected:
    void OnAttachedTo(Entry& entry) override {
        ++attached;
        // SetText raises TextChanged again from within this handler. The nested call sees at most
        // three characters and does nothing, which ends the recursion: "Bertha" becomes "Ber", and
        // "Ber" is left alone.
        token_ = entry.TextChanged.Add([](InputView& input, const TextChangedEventArgs& args) {
            if (args.NewTextValue.size() > 3) input.SetText(args.NewTextValue.substr(0, 3));
        });
    }
    void OnDetachingFrom(Entry& entry) override {
        --attached;
        // Without this the handler would stay on the entry and go on cutting its text after the
        // behaviour is removed.
        entry.TextChanged.Remove(token_);
    }

private:
    platform::core::Event<InputView&, const TextChangedEventArgs&>::Token token_ = 0;
};

TEST_F(ElementsTest, EntriesReportTextChangesAndCarryBehaviours) {
    auto person = MakePerson("Ann");
    Entry entry;
    std::vector<std::pair<std::string, std::string>> changes;
    entry.TextChanged.Add([&](InputView&, const TextChangedEventArgs& args) {
        changes.emplace_back(args.OldTextValue, args.NewTextValue);
    });
    entry.SetBinding(InputView::TextProperty, "Name"); // two-way by default
    entry.SetBindingContext(person);
    auto behavior = std::make_shared<MaxThree>();
    entry.Behaviors().Add(behavior);
    EXPECT_EQ(behavior->attached, 1);

    entry.SetValueFromPlatform(InputView::TextProperty, "Bertha");
    EXPECT_EQ(entry.Text(), "Ber");
    EXPECT_EQ(person->Name(), "Ber");
    // The recording handler was added before the behaviour, so it sees "Bertha" first and the
    // shortened "Ber" afterwards. The other way round, the nested change would be recorded before
    // the one that caused it. The first pair comes from the binding when the context was set.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"", "Ann"}, {"Ann", "Bertha"}, {"Bertha", "Ber"}}));

    EXPECT_TRUE(entry.Behaviors().Remove(*behavior));
    EXPECT_EQ(behavior->attached, 0);
    // Seven characters stay whole, which shows that the handler left with the behaviour.
    entry.SetText("Claudia");
    EXPECT_EQ(entry.Text(), "Claudia");

    Editor editor;
    // A behaviour for Entry does not fit an Editor, and the failed Add leaves the collection
    // empty.
    EXPECT_THROW(editor.Behaviors().Add(std::make_shared<MaxThree>()), platform::core::InvalidOperationException);
    EXPECT_EQ(editor.Behaviors().Count(), 0u);
}

// The page's view model: the list the picker shows and the chosen item.
class PersonChooser : public platform::core::INotifyPropertyChanged {
public:
    // The table is built on the first call and kept for the life of the program, so the returned
    // reference stays valid. Its names are the ones binding paths use.
    static const MemberTable<PersonChooser>& BindableMembers() {
        static const auto members =
            MemberTable<PersonChooser>()
                .ReadOnly("People", [](PersonChooser& chooser) -> const ObservableCollection<std::shared_ptr<Person>>& {
                    return chooser.people;
                })
                .Property("Selected", &PersonChooser::Selected, &PersonChooser::SetSelected);
        return members;
    }
    const std::shared_ptr<Person>& Selected() const { return selected_; }
    void SetSelected(std::shared_ptr<Person> person) {
        // Choosing the same person again raises nothing, which keeps a two-way binding from
        // passing one choice back and forth.
        if (person == selected_) return;
        selected_ = std::move(person);
        // Raised after the member is stored, so a listener that reads Selected() gets the new
        // person. The text must match the name in the member table.
        PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{"Selected"});
    }
    ObservableCollection<std::shared_ptr<Person>> people;

private:
    std::shared_ptr<Person> selected_;
};

// The model's choice comes first, the list later, and the picker must lose neither. The display
// binding picks the text shown for each person, while SelectedItem holds the person itself.
TEST_F(ElementsTest, APickerShowsItsItemsAndKeepsItemAndIndexInStep) {
    auto ann = MakePerson("Ann");
    auto bea = MakePerson("Bea");
    auto chooser = std::make_shared<PersonChooser>();
    chooser->SetSelected(bea); // chosen before the list is loaded
    Picker picker;
    picker.SetItemDisplayBinding(Binding{.Path = "Name"});
    picker.SetBinding(Picker::SelectedItemProperty, "Selected");
    picker.SetBinding(Picker::ItemsSourceProperty, "People");
    std::vector<std::shared_ptr<Person>> chosenWhenRaised;
    // Records what the model holds at the moment of the event, which checks that the write to the
    // model comes before the event.
    picker.SelectedIndexChanged.Add([&](Picker&) { chosenWhenRaised.push_back(chooser->Selected()); });
    picker.SetBindingContext(chooser);
    EXPECT_EQ(picker.SelectedIndex(), -1);
    EXPECT_EQ(picker.SelectedItem(), Value(bea)); // not among the items, still chosen

    chooser->people.Add(ann);
    chooser->people.Add(bea);
    EXPECT_EQ(picker.Items(), (std::vector<std::string>{"Ann", "Bea"}));
    // Bea is the second to arrive, so the waiting choice settles at index 1.
    EXPECT_EQ(picker.SelectedIndex(), 1);

    picker.SetValueFromPlatform(Picker::SelectedIndexProperty, 0); // the user picks
    EXPECT_EQ(chooser->Selected(), ann);
    EXPECT_EQ(chosenWhenRaised.back(), ann); // the view model had the item when the event came

    // Ann moves from index 0 to 1. The picker keeps the item and corrects the index, not the
    // reverse.
    chooser->people.Insert(0, MakePerson("Cid"));
    EXPECT_EQ(picker.Items(), (std::vector<std::string>{"Cid", "Ann", "Bea"}));
    EXPECT_EQ(picker.SelectedIndex(), 1); // the same item, moved

    chooser->SetSelected(nullptr);
    EXPECT_EQ(picker.SelectedIndex(), -1);
    // Three items give indexes 0 to 2, so 5 names no item and the selected item is null.
    picker.SetSelectedIndex(5);
    EXPECT_EQ(picker.SelectedItem(), Value());
}

TEST_F(ElementsTest, APickerWithoutDisplayBindingShowsTheItemsText) {
    Picker picker;
    picker.SetSelectedIndex(1); // before the items: selects once they come
    picker.SetItemsSource(std::vector<std::string>{"first", "second"});
    EXPECT_EQ(picker.Items(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(picker.SelectedItem(), Value("second"));
}

// The tree is put together first and the context is set on the frame last, so the label's "Ann"
// has to travel down through the grid. Replacing the content must undo both the parent link and
// the inherited context.
TEST_F(ElementsTest, ContentAndChildrenAreAdoptedAndReleased) {
    auto person = MakePerson("Ann");
    auto frame = std::make_shared<Frame>();
    auto grid = std::make_shared<Grid>();
    auto first = std::make_shared<Label>();
    auto second = std::make_shared<Label>();
    second->SetBinding(Label::TextProperty, "Name");
    frame->SetContent(grid);
    grid->Children().Add(first);
    grid->Children().Add(second);
    Grid::SetRow(*second, 1);
    Grid::SetColumnSpan(*second, 2);
    AbsoluteLayout::SetLayoutFlags(*second, AbsoluteLayoutFlags::PositionProportional);
    // Only one row is defined although the second label asks for row 1; the attached value is kept
    // as it was given.
    grid->SetRowDefinitions({{GridLength::Auto()}});
    frame->SetBindingContext(person);

    EXPECT_EQ(second->Text(), "Ann");
    EXPECT_EQ(second->Parent(), grid.get());
    EXPECT_EQ(grid->Parent(), frame.get());
    EXPECT_EQ(frame->LogicalChildren(), std::vector<Element*>{grid.get()});
    EXPECT_EQ(grid->LogicalChildren(), (std::vector<Element*>{first.get(), second.get()}));
    EXPECT_EQ(Grid::GetRow(*second), 1);
    EXPECT_EQ(Grid::GetColumnSpan(*first), 1);
    EXPECT_EQ(AbsoluteLayout::GetLayoutFlags(*second), AbsoluteLayoutFlags::PositionProportional);
    EXPECT_TRUE(frame->HasShadow());

    auto replacement = std::make_shared<StackLayout>();
    // The new content inherits the person at once, while the grid goes back to having no parent,
    // even though this test still owns it.
    frame->SetContent(replacement);
    EXPECT_EQ(grid->Parent(), nullptr);
    EXPECT_EQ(second->Text(), ""); // out of the tree, out of the context
    EXPECT_EQ(replacement->BindingContext(), Value(person));
}

TEST_F(ElementsTest, AnImageSourceFollowsTheImageAndReportsItsChanges) {
    AppResources().Set("IconColor", "#00FF00");
    auto glyph = std::make_shared<FontImageSource>();
    glyph->SetDynamicResource(FontImageSource::ColorProperty, "IconColor");
    Image image;
    image.SetSource(glyph);
    EXPECT_EQ(glyph->Color(), Color(0, 1, 0));
    EXPECT_EQ(glyph->Parent(), &image);

    int sourceChanges = 0;
    // Counts reports of Source on the image, though the source object stays the same: one for the
    // new glyph and one for the new colour.
    image.PropertyChanged.Add([&](auto&, const auto& args) { sourceChanges += args.PropertyName == "Source"; });
    glyph->SetGlyph("\ue5cc");
    AppResources().Set("IconColor", Colors::Red); // a theme change reaches the image too
    EXPECT_EQ(sourceChanges, 2);

    auto person = MakePerson("photo.jpg");
    image.SetBinding(Image::SourceProperty, "Name"); // a file name from the model
    image.SetBindingContext(person);
    const auto file = std::dynamic_pointer_cast<FileImageSource>(image.Source());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->File(), "photo.jpg");
    EXPECT_EQ(glyph->Parent(), nullptr);
    // A blank name gives no source at all, not a file source with a blank name.
    person->SetName(" ");
    EXPECT_EQ(image.Source(), nullptr);
}

TEST_F(ElementsTest, InputsWithTwoWayDefaultsAndTheirEvents) {
    // Must come before the picker is made, since its default date is compared with today's. A
    // fixed clock keeps the two equal even when the test runs around midnight.
    platform::core::Clock::Override clock(
        std::make_shared<platform::core::FixedClock>(platform::core::DateTime(2024, 5, 6, 12, 0, 0)));
    DatePicker datePicker;
    EXPECT_EQ(datePicker.Date(), platform::core::Clock::Today());
    EXPECT_EQ(DatePicker::DateProperty.DefaultBindingMode(), BindingMode::TwoWay);
    EXPECT_EQ(TimePicker::TimeProperty.DefaultBindingMode(), BindingMode::TwoWay);

    Switch toggle;
    CheckBox checkBox;
    std::vector<bool> toggled;
    std::vector<bool> checked;
    toggle.Toggled.Add([&](Switch&, const ToggledEventArgs& args) { toggled.push_back(args.Value); });
    checkBox.CheckedChanged.Add([&](CheckBox&, const CheckedChangedEventArgs& args) { checked.push_back(args.Value); });
    auto person = MakePerson("Ann");
    toggle.SetBinding(Switch::IsToggledProperty, "Active");
    toggle.SetBindingContext(person);
    toggle.SetValueFromPlatform(Switch::IsToggledProperty, true);
    EXPECT_TRUE(person->Active());
    checkBox.SetIsChecked(true);
    // Setting the same value again raises no event, so the list below holds one entry.
    checkBox.SetIsChecked(true);
    EXPECT_EQ(toggled, std::vector<bool>{true});
    EXPECT_EQ(checked, std::vector<bool>{true});
}

TEST_F(ElementsTest, BoundsTranslationAndScrollingAreStoredForThePresentation) {
    auto scroll = std::make_shared<ScrollView>();
    auto box = std::make_shared<BoxView>();
    scroll->SetContent(box);
    box->Layout({10, 20, 200, 50});
    // The rectangle reads as x, y, width and height.
    EXPECT_EQ(box->Bounds(), (Rectangle{10, 20, 200, 50}));
    scroll->SetScrolledPosition(0, 100);
    EXPECT_EQ(scroll->ScrollY(), 100);
    EXPECT_EQ(box->Parent(), scroll.get());
    EXPECT_EQ(box->HorizontalOptions(), LayoutOptions::Fill());
    box->SetMargin(Thickness(16, 24, 16, 4));
    // Two numbers mean left and right, then top and bottom: "1,2" gives 1, 2, 1, 2 and replaces
    // the margin set above.
    box->SetValue(View::MarginProperty, "1,2");
    EXPECT_EQ(box->Margin(), Thickness(1, 2, 1, 2));
}

// A section header: shows its bindable text through its own label, as a
// view that overrides the change notification does.
class HeaderView : public ContentView {
public:
    // The label is made in the initialiser list, so it exists before SetContent or a later change
    // of the text can lead to the override that uses it.
    HeaderView() : label_(std::make_shared<Label>()) { SetContent(label_); }
    KELO_BINDABLE_PROPERTY(std::string, HeaderText)
    const Label& HeaderLabel() const { return *label_; }

protected:
    void OnPropertyChanged(std::string_view propertyName) override {
        // The base goes first, so its own handling of the change is kept for every property and
        // not just for the header text.
        ContentView::OnPropertyChanged(propertyName);
        if (propertyName == HeaderTextProperty.PropertyName()) label_->SetText("[" + HeaderText() + "]");
    }

private:
    std::shared_ptr<Label> label_;
};
// The default is an empty string, and the label gets its brackets only when a change is announced.
const BindableProperty HeaderView::HeaderTextProperty =
    BindableProperty::Create<std::string, HeaderView>("HeaderText", std::string());

// A value reaches the label only through OnPropertyChanged, so both a bound and a styled value
// have to announce themselves like a set one.
TEST_F(ElementsTest, AnOverriddenChangeNotificationSeesBoundAndStyledValues) {
    auto person = MakePerson("Ann");
    HeaderView header;
    header.SetBinding(HeaderView::HeaderTextProperty, "Name");
    header.SetBindingContext(person);
    EXPECT_EQ(header.HeaderLabel().Text(), "[Ann]");
    auto style = Style::Create<HeaderView>();
    style->AddSetter(HeaderView::HeaderTextProperty, "styled");
    header.SetStyle(style);
    header.RemoveBinding(HeaderView::HeaderTextProperty);
    // The style was set while the binding supplied the value and stayed hidden behind it. With the
    // binding and the value gone, the setter shows through and is announced, giving "[styled]".
    header.ClearValue(HeaderView::HeaderTextProperty);
    EXPECT_EQ(header.HeaderLabel().Text(), "[styled]");
    EXPECT_EQ(header.HeaderLabel().BindingContext(), Value(person));
}

// The cell is never added to the page. Its override makes the page answer as Parent, and the label
// inside finds the page's resource through it, while RealParent stays null.
TEST_F(ElementsTest, AParentOverrideAnswersForTheRealParentWhileItLives) {
    auto page = std::make_shared<StackLayout>();
    page->Resources().Set("Accent", Colors::Blue);
    auto cell = std::make_shared<ContentView>();
    auto label = std::make_shared<Label>();
    cell->SetContent(label);
    label->SetDynamicResource(Label::TextColorProperty, "Accent");
    EXPECT_EQ(label->TextColor(), Colors::Default);

    cell->SetParentOverride(page);
    EXPECT_EQ(cell->Parent(), page.get());
    EXPECT_EQ(cell->RealParent(), nullptr);
    EXPECT_EQ(label->TextColor(), Colors::Blue); // lookups go through the override
    // The cell does not keep the page alive: once the last owner lets go, Parent is null and not a
    // stale pointer.
    page.reset();
    EXPECT_EQ(cell->Parent(), nullptr);
}

TEST_F(ElementsTest, AssignedValuesTellWhereEachValueComesFrom) {
    AppResources().Set("Accent", Colors::Red);
    auto style = Style::Create<Label>();
    style->AddSetter(Label::FontSizeProperty, 15.0);
    Label label;
    label.SetStyle(style);
    label.SetDynamicResource(Label::TextColorProperty, "Accent");
    label.SetBindingContext(MakePerson("Ann"));
    label.SetBinding(Label::TextProperty, "Name");
    label.SetLineBreakMode(LineBreakMode::TailTruncation);

    std::vector<std::pair<std::string, ValueSource>> seen;
    for (const auto& entry : label.AssignedValues()) seen.emplace_back(entry.Property->PropertyName(), entry.Source);
    // The entries follow the order in which the values were given. Assigning the style counts as
    // Local, while the font size it brings is listed under Style right after it.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, ValueSource>>{{"Style", ValueSource::Local},
                                                                      {"FontSize", ValueSource::Style},
                                                                      {"TextColor", ValueSource::DynamicResource},
                                                                      {"BindingContext", ValueSource::Local},
                                                                      {"Text", ValueSource::Binding},
                                                                      {"LineBreakMode", ValueSource::Local}}));
}

} // namespace
