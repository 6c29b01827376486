/*
 * Exercises context menus at two levels: a ContextMenu driven directly by entry paths, and a
 * ListView whose rows offer their ContextActions through screen events. In the list tests a
 * MenuOpen event names a row by key, then a MenuAction event names an entry by path, and
 * screen.Draw shows whether a menu is open. The fixture's delete command appends the record it
 * receives to a vector, which lets a test tell exactly which record an action reached. Several
 * tests change the collection or the visible rows around those two events, because a menu must
 * follow its record and not a position.
 */
#include "WebRenderTestSupport.h"

#include "platform/core/ObservableCollection.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Command.h"
#include "platform/forms/DataTemplate.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/web/render/ContextMenu.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using platform::web::EventType;
using platform::web::ContextMenu;
using platform::web::MenuEntry;
using platform::web::Node;
using platform::web::WebEvent;

// A record known by its key.
class MenuRecord : public platform::core::INotifyPropertyChanged {
public:
    explicit MenuRecord(std::string id, std::string name) : id_(std::move(id)), name_(std::move(name)) {}
    // The table is a function-local static, so it is built once, on first use. The row label binds
    // to "Name", while the keys the tests expect, such as "b", equal the "Id" value.
    static const MemberTable<MenuRecord>& BindableMembers() {
        static const auto members = MemberTable<MenuRecord>()
                                        .ReadOnly("Id", [](MenuRecord& record) { return record.id_; })
                                        .ReadOnly("Name", [](MenuRecord& record) { return record.name_; });
        return members;
    }

private:
    std::string id_;
    std::string name_;
};

using MenuRecords = platform::core::ObservableCollection<std::shared_ptr<MenuRecord>>;

TEST(ContextMenuTest, EntriesAreChosenByPathAndSubmenusOpenInPlace) {
    std::vector<std::string> ran;
    // An entry made with an empty run is either the parent of a submenu or a choice that does
    // nothing but close the menu.
    const auto entry = [](std::string title, std::string id, std::function<void()> run) {
        MenuEntry made;
        made.Title = std::move(title);
        made.Id = std::move(id);
        made.Run = std::move(run);
        return made;
    };
    // Paths are zero-based child indexes joined by dots, and the root itself has no index: "0" is
    // Edit, "1" the Delete submenu, "1.0" Cancel and "1.1" the inner Delete.
    MenuEntry root = entry("Row", {}, {});
    root.Children.push_back(entry("Edit", "edit", [&] { ran.push_back("edit"); }));
    MenuEntry remove = entry("Delete", {}, {});
    remove.Symbol = "trash";
    remove.Destructive = true;
    remove.Children.push_back(entry("Cancel", "cancel", {}));
    remove.Children.push_back(entry("Delete", "delete", [&] { ran.push_back("delete"); }));
    // The submenu must be complete before this move, since remove no longer holds its entries
    // afterwards.
    root.Children.push_back(std::move(remove));

    ContextMenu menu;
    // Nothing is open yet, so even a path that will name an entry later is refused.
    EXPECT_FALSE(menu.Choose("0"));
    menu.Open("k1", root);
    // Each path fails for its own reason: "2" is past the root's two entries, "0.0" goes below
    // Edit, which has no children, "x" is no number, "1.5" is past the submenu's two entries, and
    // "1." lacks its last index. The menu must still be open after these refusals for the next
    // choice to work.
    for (const char* path : {"2", "0.0", "x", "1.5", "1."}) EXPECT_FALSE(menu.Choose(path)) << path;
    ASSERT_TRUE(menu.Choose("1"));
    EXPECT_TRUE(ran.empty()) << "the destructive submenu only opens";
    auto drawn = menu.Draw();
    ASSERT_TRUE(drawn);
    const auto entries = drawn->FindAll("button");
    // The root also has two entries, so the count alone does not prove that the submenu is drawn;
    // the path "1.1" below does.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(*entries[1]->Find("data-path"), "1.1");
    // The test sets Destructive on the parent entry alone, yet the inner Delete is expected to be
    // marked too.
    EXPECT_TRUE(entries[1]->HasClass("k-destructive"));
    // Cancel has an empty Run. Calling an empty std::function throws, so choosing it has to close
    // the menu without a call.
    ASSERT_TRUE(menu.Choose("1.0"));
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_TRUE(ran.empty()) << "cancel deletes nothing";

    // The same tree is opened again, so the earlier opening and choice must have left root
    // unchanged.
    menu.Open("k1", root);
    menu.Choose("1");
    menu.Choose("1.1");
    EXPECT_EQ(ran, std::vector<std::string>{"delete"});
    EXPECT_FALSE(menu.Draw());

    menu.Open("k1", root);
    // The empty path names no entry: it is accepted and dismisses the menu.
    EXPECT_TRUE(menu.Choose(""));
    EXPECT_FALSE(menu.IsOpen());
}

class ListMenuTest : public webtest::WebRenderTest {
protected:
    ListMenuTest() {
        records->Add(std::make_shared<MenuRecord>("a", "Oil"));
        records->Add(std::make_shared<MenuRecord>("b", "Tyres"));
        records->Add(std::make_shared<MenuRecord>("c", "Brakes"));
        // The command notes the record without removing it from the collection, so the list
        // changes only where a test changes it.
        auto remove = std::make_shared<Command<std::shared_ptr<MenuRecord>>>(
            [this](std::shared_ptr<MenuRecord> record) { deleted.push_back(record); });
        // The template captures the shared command by value, so the cells' actions all use one
        // command and differ in their parameter.
        list->SetItemTemplate(std::make_shared<DataTemplate>([remove] {
            auto label = std::make_shared<Label>();
            label->SetBinding(Label::TextProperty, "Name");
            auto cell = std::make_shared<ViewCell>(label);
            auto action = std::make_shared<MenuItem>();
            action->SetText("Delete");
            action->SetIsDestructive(true);
            action->SetCommand(remove);
            // The path "." binds the row's whole record, which is why the command receives the
            // shared_ptr itself and not one of its members.
            action->SetBinding(MenuItem::CommandParameterProperty, ".");
            cell->ContextActions().Add(action);
            return cell;
        }));
        list->SetItemsSource(records);
        stack->Children().Add(list);
        RenderOnce();
    }

    // The event is addressed to the list, not to a row: key picks the row when opening, and path
    // travels in the text field when choosing. A MenuAction leaves key empty because the open menu
    // already settles the row.
    WebEvent Menu(platform::web::EventType type, std::string key, std::string path = {}) {
        auto event = EventFor(*list, std::move(type));
        event.key = std::move(key);
        event.text = std::move(path);
        return event;
    }

    std::shared_ptr<MenuRecords> records = std::make_shared<MenuRecords>();
    std::shared_ptr<ListView> list = std::make_shared<ListView>();
    std::vector<std::shared_ptr<MenuRecord>> deleted;
};

TEST_F(ListMenuTest, RowsAreKeyedByRecordAndTheirActionsOpenAsAMenu) {
    const Node node = screen.Draw(*list);
    const auto rows = node.FindAll("li");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(*rows[1]->Find("data-key"), "b");
    EXPECT_NE(rows[1]->FindBy("class", "k-row-more"), nullptr);
    EXPECT_EQ(node.FindBy("role", "menuitem"), nullptr) << "actions show only in the open menu";

    ASSERT_TRUE(screen.Apply(Menu(EventType::MenuOpen, "b")));
    // The pointers found below are used while this tree is kept in a local.
    const Node open = screen.Draw(*list);
    const Node* menu = open.FindBy("role", "menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(*menu->Find("data-key"), "b");
    const Node* action = menu->FindBy("role", "menuitem");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->InnerText(), "Delete");
    EXPECT_TRUE(action->HasClass("k-destructive"));
}

// Another tab changes the list while the menu is open: the action still
// reaches the record the menu was opened for, never the row now in its place.
TEST_F(ListMenuTest, AMenuActsOnItsRecordAfterTheListChanged) {
    ASSERT_TRUE(screen.Apply(Menu(EventType::MenuOpen, "b")));
    // Removing "a" moves "b" from index 1 to index 0. A menu that remembered index 1 would now
    // delete "c".
    records->RemoveAt(0);
    RenderOnce();
    ASSERT_TRUE(screen.Apply(Menu(EventType::MenuAction, "", "0")));
    ASSERT_EQ(deleted.size(), 1u);
    // Comparing shared_ptrs checks identity: it must be the very same record object, not an equal
    // copy.
    EXPECT_EQ(deleted[0], (*records)[0]);
    EXPECT_EQ(platform::web::RowKeyOf(platform::forms::Value(deleted[0])), "b");
}

TEST_F(ListMenuTest, AStaleKeyActsOnNothing) {
    // The row is gone before its menu opens.
    records->RemoveAt(1);
    RenderOnce();
    EXPECT_FALSE(screen.Apply(Menu(EventType::MenuOpen, "b")));
    EXPECT_EQ(screen.Draw(*list).FindBy("role", "menu"), nullptr);

    // The row goes while its menu is open: choosing does nothing, and the menu closes.
    ASSERT_TRUE(screen.Apply(Menu(EventType::MenuOpen, "c")));
    // With "b" gone the collection is "a", "c", so index 1 is the row whose menu is open. No
    // RenderOnce follows, so the choice arrives before the change has been rendered by the test.
    records->RemoveAt(1);
    // The event is accepted, unlike the refused opening above, because it still has an open menu
    // to close.
    EXPECT_TRUE(screen.Apply(Menu(EventType::MenuAction, "", "0")));
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(screen.Draw(*list).FindBy("role", "menu"), nullptr);
}

// A long list draws a window of its rows: a menu open on a row that the
// window leaves behind stays open and acts on that row's record.
TEST_F(ListMenuTest, AMenuStaysWithItsRowWhenTheWindowOfRowsMoves) {
    // The list grows to 403 rows while "b" stays at index 1, far from the rows 350 to 360 reported
    // below.
    for (int i = 0; i < 400; ++i) records->Add(std::make_shared<MenuRecord>("r" + std::to_string(i), "Row"));
    RenderOnce();
    ASSERT_TRUE(screen.Apply(Menu(EventType::MenuOpen, "b")));
    auto shown = EventFor(*list, EventType::RowsShown);
    shown.numbers = {350, 360};
    ASSERT_TRUE(screen.Apply(shown));
    const Node node = screen.Draw(*list);
    // The first node keyed by the row is its menu: the row is out of the window.
    const Node* keyed = node.FindBy("data-key", "b");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(*keyed->Find("role"), "menu");
    ASSERT_TRUE(screen.Apply(Menu(EventType::MenuAction, "", "0")));
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(platform::web::RowKeyOf(platform::forms::Value(deleted[0])), "b");
}

} // namespace
