/*
 * Tests how a list turns its items source into cells and keeps both in step. One test drives a
 * list through a series of collection changes and counts the cell hooks; others bind a list to a
 * view model and follow contexts, selection, taps and context actions. Events are recorded as
 * strings in one log, so the tests compare their order as well as their content. The last test
 * covers lists without a template and templates that do not fit.
 */
#include "FormsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/core/RangeObservableCollection.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/testing/StrictBindings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using namespace platform::forms::build;
using formstest::Person;
using platform::core::RangeObservableCollection;
using Action = platform::core::NotifyCollectionChangedAction;

std::shared_ptr<Person> MakeListedPerson(std::string name) {
    auto person = std::make_shared<Person>();
    person->SetName(std::move(name));
    return person;
}

// A row that shows its item's text (the item itself, or its Name) and
// offers one context action whose parameter is the row's item.
class NameCell : public ViewCell {
public:
    // The path is "Name" for rows of Person and "." for rows whose item is itself a string.
    explicit NameCell(std::string path = "Name") {
        // Ref keeps the made label in the member, where tests read the text its binding produced.
        SetView(Make<Label>({{"Text", Bind(std::move(path))}}, Ref(label)));
        ContextActions().Add(
            Make<MenuItem>({{"Text", "Delete"}, {"IsDestructive", true}, {"CommandParameter", Bind(".")}}, Ref(deleteAction)));
    }
    std::shared_ptr<Label> label;
    std::shared_ptr<MenuItem> deleteAction;
};

// Checks the cell hooks: each cell is set up once when it comes and
// unhooked once when it goes.
class HookedList : public ListView {
public:
    std::map<const Cell*, int> setUp; // cell -> times set up minus times unhooked
    int setups = 0;
    int unhooks = 0;
    std::vector<int> setupIndexes;
    // The hooks collect what went wrong instead of asserting, and the test reports it at the end.
    std::vector<std::string> problems;

    // The cells set up and not yet unhooked are exactly the list's cells.
    bool LiveCellsMatch() const {
        // Two checks together prove the match: the number of live cells equals the number of rows,
        // and each row's cell is live. The first alone would miss a wrong cell, the second alone a
        // cell still hooked after its row went. Entries of unhooked cells stay in the map at 0;
        // their keys are only compared and not followed, so the cell may be gone.
        std::size_t live = 0;
        for (const auto& [cell, count] : setUp) live += count == 1;
        if (live != Count()) return false;
        for (std::size_t i = 0; i < Count(); ++i) {
            const auto it = setUp.find(CellAt(i).get());
            if (it == setUp.end() || it->second != 1) return false;
        }
        return true;
    }

protected:
    void SetupContent(Cell& cell, int index) override {
        // The base does its part first, so the checks below see the cell as the list has prepared
        // it.
        ListView::SetupContent(cell, index);
        // A new key starts at 0, so the first set-up gives 1. A cell set up again without an
        // unhook reaches 2 and is reported.
        if (++setUp[&cell] != 1) problems.push_back("set up twice");
        ++setups;
        setupIndexes.push_back(index);
        // The list must already hold the cell at this row when it calls the hook.
        if (CellAt(static_cast<std::size_t>(index)).get() != &cell) problems.push_back("index is not the cell's row");
        if (cell.BindingContext() != Items()[static_cast<std::size_t>(index)])
            problems.push_back("context is not the item");
    }
    void UnhookContent(Cell& cell) override {
        // A matched unhook brings the count from 1 back to 0; one without a set-up would give -1.
        // The base comes last, the reverse of the order in SetupContent.
        if (--setUp[&cell] != 0) problems.push_back("unhooked without set-up");
        ++unhooks;
        ListView::UnhookContent(cell);
    }
};

// The cast is unchecked, so call this only on lists whose template makes NameCells.
std::vector<std::string> Shown(const ListView& list) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list.Count(); ++i)
        texts.push_back(std::static_pointer_cast<NameCell>(list.CellAt(i))->label->Text());
    return texts;
}

class ListViewTest : public formstest::FormsTest {};

TEST_F(ListViewTest, RowsFollowEveryKindOfCollectionChangeWithOneHookPerCell) {
    using Texts = RangeObservableCollection<std::string>;
    auto texts = std::make_shared<Texts>(std::vector<std::string>{"a", "b"});
    HookedList list;
    // Set before the source, so the first rows are made from this template at once and the
    // expected set-ups are just 0 and 1.
    list.SetItemTemplate(std::make_shared<DataTemplate>([] { return std::make_shared<NameCell>("."); }));
    list.SetItemsSource(texts);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.setupIndexes, (std::vector<int>{0, 1}));

    // The steps run in order on one collection, so each expected list builds on the step before; a
    // new step in the middle shifts those after it. The two numbers are the set-ups and unhooks
    // that this step alone may cause.
    struct Step {
        const char* name;
        std::function<void(Texts&)> change;
        std::vector<std::string> shown;
        int newCells;
        int droppedCells;
    };
    // The counts show which cells are kept. Removing "e", "c" and "x" from B, c, z, d, e skips the
    // absent "x", drops two cells and keeps the other three. Adding "f" as a reset rebuilds the
    // list: the three old cells go and four come, though only one item is new. Replacing the range
    // drops those four and makes two, and a move makes and drops none.
    const std::vector<Step> steps = {
        {"add", [](Texts& c) { c.Add("c"); }, {"a", "b", "c"}, 1, 0},
        {"insert at 0", [](Texts& c) { c.Insert(0, "z"); }, {"z", "a", "b", "c"}, 1, 0},
        {"remove at", [](Texts& c) { c.RemoveAt(1); }, {"z", "b", "c"}, 0, 1},
        {"replace", [](Texts& c) { c.Set(1, "B"); }, {"z", "B", "c"}, 1, 1},
        {"move", [](Texts& c) { c.Move(0, 2); }, {"B", "c", "z"}, 0, 0},
        {"add range", [](Texts& c) { c.AddRange(std::vector<std::string>{"d", "e"}); },
         {"B", "c", "z", "d", "e"}, 2, 0},
        {"remove range at no single position",
         [](Texts& c) { c.RemoveRange(std::vector<std::string>{"e", "c", "x"}, Action::Remove); },
         {"B", "z", "d"}, 0, 2},
        {"add range as reset", [](Texts& c) { c.AddRange(std::vector<std::string>{"f"}, Action::Reset); },
         {"B", "z", "d", "f"}, 4, 3},
        {"replace range", [](Texts& c) { c.ReplaceRange(std::vector<std::string>{"p", "q"}); }, {"p", "q"}, 2, 4},
        {"clear", [](Texts& c) { c.Clear(); }, {}, 0, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The totals grow over the whole test, so each step compares the difference from here.
        const int setups = list.setups;
        const int unhooks = list.unhooks;
        // Taken before the change, because the move sends row 0 to row 2 and the same cell must
        // turn up there. The check on Count covers an empty list, which has no first cell.
        const auto moved = list.Count() > 0 ? list.CellAt(0) : nullptr;
        step.change(*texts);
        EXPECT_EQ(Shown(list), step.shown);
        // Shown looks at the labels; this compares the list's own items with those of the
        // collection.
        EXPECT_EQ(list.Items(), Value(texts).Items());
        EXPECT_EQ(list.setups - setups, step.newCells);
        EXPECT_EQ(list.unhooks - unhooks, step.droppedCells);
        EXPECT_TRUE(list.LiveCellsMatch());
        if (std::string(step.name) == "move") {
            EXPECT_EQ(list.CellAt(2), moved); // the moved row keeps its cell
        }
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();

    // A new source replaces every row; the old one is no longer followed.
    texts->Add("old");
    auto people = std::make_shared<RangeObservableCollection<std::shared_ptr<Person>>>();
    people->Add(MakeListedPerson("Ann"));
    {
        // Between the two calls the rows of one kind meet the cells of the other.
        const LenientBindings lenient;
        // The new source first meets the "." template, whose label is meant for strings and not
        // for a Person. The template set next makes the row again with the path "Name".
        list.SetItemsSource(people);
        list.SetItemTemplate(std::make_shared<DataTemplate>([] { return std::make_shared<NameCell>(); }));
    }
    texts->Add("ignored");
    EXPECT_EQ(Shown(list), std::vector<std::string>{"Ann"});
    EXPECT_TRUE(list.LiveCellsMatch());
    EXPECT_TRUE(list.problems.empty());
}

// The page's view model: the rows, the chosen row and a delete command.
class Roster : public platform::core::INotifyPropertyChanged {
public:
    static const MemberTable<Roster>& BindableMembers() {
        static const auto members =
            MemberTable<Roster>()
                .ReadOnly("People",
                          [](Roster& roster) -> const RangeObservableCollection<std::shared_ptr<Person>>& {
                              // The reference return type is spelled out because the lambda would
                              // otherwise return a copy of the collection, and changes to people
                              // would not show in a copy.
                              return roster.people;
                          })
                .Property("Selected", &Roster::Selected, &Roster::SetSelected)
                .ReadOnly("DeleteCommand", [](Roster& roster) { return roster.deleteCommand; });
        return members;
    }
    const std::shared_ptr<Person>& Selected() const { return selected_; }
    void SetSelected(std::shared_ptr<Person> person) {
        // Compares the pointers, not the people's names. Stopping here keeps the two-way binding
        // from echoing a choice back and raising it again.
        if (person == selected_) return;
        selected_ = std::move(person);
        PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{"Selected"});
    }

    RangeObservableCollection<std::shared_ptr<Person>> people;
    std::vector<std::shared_ptr<Person>> deleted;
    // Only records the person it was given and leaves people alone, so a test can check the
    // parameter apart from the removal of the row.
    std::shared_ptr<ICommand> deleteCommand = std::make_shared<Command<std::shared_ptr<Person>>>(
        [this](std::shared_ptr<Person> person) { deleted.push_back(std::move(person)); });

private:
    std::shared_ptr<Person> selected_;
};

// A summary block above the rows, bound to the list's header object.
class SummaryHeader : public StackLayout {
public:
    SummaryHeader() {
        count = std::make_shared<Label>();
        // The path goes through the chosen person to the name, so the text follows a change of
        // Selected.
        count->SetBinding(Label::TextProperty, "Selected.Name");
        Children().Add(count);
    }
    std::shared_ptr<Label> count;
};

class BoundListTest : public ListViewTest {
protected:
    BoundListTest() {
        // The people and the handlers are in place before the context is set on the last line.
        // Setting the context gives both bindings their source, so the rows come from a filled
        // roster.
        roster->people.AddRange(std::vector{ann, bea});
        list.SetItemTemplate(DataTemplate::For<NameCell>());
        list.SetBinding(ListView::ItemsSourceProperty, "People");
        list.SetBinding(ListView::SelectedItemProperty, "Selected");
        list.ItemSelected.Add([this](ListView&, const SelectedItemChangedEventArgs& e) {
            events.push_back("selected " + Name(e.SelectedItem) + " at " + std::to_string(e.SelectedItemIndex));
        });
        list.ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& e) {
            events.push_back("tapped " + Name(e.Item) + " at " + std::to_string(e.ItemIndex));
        });
        list.SetBindingContext(roster);
    }

    static std::string Name(const Value& item) {
        // An empty selection gives a null pointer here, which becomes the "none" in "selected none
        // at -1".
        const auto person = item.As<std::shared_ptr<Person>>();
        return person ? person->Name() : "none";
    }
    std::shared_ptr<NameCell> CellOf(std::size_t row) const {
        return std::static_pointer_cast<NameCell>(list.CellAt(row));
    }

    std::shared_ptr<Person> ann = MakeListedPerson("Ann");
    std::shared_ptr<Person> bea = MakeListedPerson("Bea");
    std::shared_ptr<Roster> roster = std::make_shared<Roster>();
    ListView list;
    std::vector<std::string> events;
};

TEST_F(BoundListTest, EachCellTakesItsItemAsContextAndTheHeaderTheHeaderObject) {
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Ann", "Bea"}));
    // The Values wrap shared pointers, so this asks for the same Person, not for an equal name.
    EXPECT_EQ(CellOf(1)->BindingContext(), Value(bea));
    EXPECT_EQ(CellOf(1)->label->BindingContext(), Value(bea));
    EXPECT_EQ(CellOf(1)->Parent(), &list); // ancestors of a row reach the page
    // The setter raises "Name", and the label changes in place without a new cell.
    bea->SetName("Beatrix");
    EXPECT_EQ(CellOf(1)->label->Text(), "Beatrix");

    // Another context for the list leaves the rows with their items.
    list.SetBindingContext(std::make_shared<Roster>());
    // The other roster has no people, so the ItemsSource binding empties the list. With the first
    // roster back, the rows return and have a Person as context, not the roster.
    EXPECT_EQ(list.Count(), 0u);
    list.SetBindingContext(roster);
    EXPECT_EQ(CellOf(0)->BindingContext(), Value(ann));

    list.SetHeaderTemplate(DataTemplate::For<SummaryHeader>());
    // The path "." makes the header object the list's own context, so the template's view gets the
    // roster.
    list.SetBinding(ListView::HeaderProperty, ".");
    auto header = std::dynamic_pointer_cast<SummaryHeader>(list.HeaderView());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->BindingContext(), Value(roster));
    EXPECT_EQ(header->Parent(), &list);
    roster->SetSelected(ann);
    EXPECT_EQ(header->count->Text(), "Ann");

    // A view as the header is shown as it is.
    auto banner = std::make_shared<Label>();
    list.SetHeaderTemplate(nullptr);
    list.SetHeader(banner);
    EXPECT_EQ(list.HeaderView(), banner);
    // The test still holds the replaced header view, so it can check that the list let go of it.
    EXPECT_EQ(header->RealParent(), nullptr);
    const auto children = list.LogicalChildren();
    EXPECT_EQ(children.size(), 3u); // the header, then the rows
    EXPECT_EQ(children[0], banner.get());
}

TEST_F(BoundListTest, ATapSelectsTheRowBothWaysThenReportsTheTap) {
    // Only row 1 gets this handler, so "cell" appears in the log for taps on that row alone.
    CellOf(1)->Tapped.Add([&](Cell&) { events.push_back("cell"); });
    EXPECT_TRUE(list.TapRow(1));
    EXPECT_EQ(roster->Selected(), bea);
    // The order is the point: the selection is made first, so handlers of either tap event already
    // find the row chosen.
    EXPECT_EQ(events, (std::vector<std::string>{"selected Bea at 1", "cell", "tapped Bea at 1"}));

    // A second tap on the chosen row selects nothing new.
    events.clear();
    list.TapRow(1);
    EXPECT_EQ(events, (std::vector<std::string>{"cell", "tapped Bea at 1"}));

    // The view model chooses, and clears the choice as handlers do.
    events.clear();
    roster->SetSelected(ann);
    EXPECT_EQ(list.SelectedItem(), Value(ann));
    // Clearing the list's selection writes null back to the roster through the binding. It is
    // reported with index -1, and no tap is logged because no row was tapped.
    list.SetSelectedItem(nullptr);
    EXPECT_EQ(roster->Selected(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"selected Ann at 0", "selected none at -1"}));

    // Without selection a tap is only a tap; a disabled row takes none.
    events.clear();
    list.SetSelectionMode(ListViewSelectionMode::None);
    list.TapRow(0);
    EXPECT_EQ(roster->Selected(), nullptr);
    // No "selected" entry comes before the tap, and the roster's choice stays null.
    EXPECT_EQ(events, std::vector<std::string>{"tapped Ann at 0"});
    events.clear();
    CellOf(0)->SetIsEnabled(false);
    // A disabled row answers false and raises nothing, while a row that does not exist throws:
    // with two rows, 2 is already out of range.
    EXPECT_FALSE(list.TapRow(0));
    EXPECT_TRUE(events.empty());
    EXPECT_THROW(list.TapRow(2), platform::core::ArgumentOutOfRangeException);
}

TEST_F(BoundListTest, AContextActionRunsItsCommandWithTheRowsItem) {
    // The row's context is a Person, which has no DeleteCommand, so the binding names the roster
    // as its source. The parameter is still bound to the row's context.
    for (std::size_t row = 0; row < list.Count(); ++row)
        CellOf(row)->deleteAction->SetBinding(MenuItem::CommandProperty,
                                              Binding{.Path = "DeleteCommand", .Source = Value(roster)});
    int clicked = 0;
    CellOf(1)->deleteAction->Clicked.Add([&](MenuItem&) { ++clicked; });

    // The first number is the row, the second the action within it. NameCell has one action, so
    // (1, 0) is Bea's "Delete" and (1, 1) is out of range.
    EXPECT_TRUE(list.ActivateContextAction(1, 0));
    EXPECT_EQ(roster->deleted, std::vector<std::shared_ptr<Person>>{bea});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(CellOf(1)->deleteAction->BindingContext(), Value(bea));
    EXPECT_THROW(list.ActivateContextAction(1, 1), platform::core::ArgumentOutOfRangeException);

    // The view model's delete removes the row and its cell.
    roster->people.Remove(bea);
    EXPECT_EQ(Shown(list), std::vector<std::string>{"Ann"});
}

TEST_F(ListViewTest, RowsWithoutATemplateShowTheItemsTextAndATemplateMustMakeCells) {
    ListView list;
    // A plain vector serves as a source too; it just has no changes to announce.
    list.SetItemsSource(std::vector<std::string>{"one", "two"});
    ASSERT_EQ(list.Count(), 2u);
    // The list makes a ViewCell with a Label of its own accord when no template is set.
    auto cell = std::dynamic_pointer_cast<ViewCell>(list.CellAt(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(std::static_pointer_cast<Label>(cell->View())->Text(), "two");

    // A template may make a Label elsewhere; it is the list that refuses it, because its rows must
    // be cells. A missing factory is refused earlier, by the template's constructor.
    EXPECT_THROW(list.SetItemTemplate(DataTemplate::For<Label>()), platform::core::InvalidOperationException);
    EXPECT_THROW(DataTemplate(nullptr), platform::core::ArgumentNullException);
}

} // namespace
