/*
 * Runs the context menu delegates of the record lists and the photo grid against one recording
 * owner. A table gives, for each delegate, the menu it must build, how the menu is identified, and
 * which owner operation each entry and a plain tap must run. The tests build a menu for a row,
 * choose entries by path as the browser would, and then compare the owner's calls, each written as
 * the operation and the record's key. The fixture sets the culture to German, since the expected
 * titles are German texts.
 */
#include "head/native/ContextMenuDelegates.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/Guid.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ShopModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kelo::head::ContextMenuDelegate;
using kelo::head::MenuPreviewKind;
using platform::async::Task;
using platform::forms::Value;
using platform::web::ContextMenu;
using platform::web::MenuEntry;

Value NewRecord() {
    auto record = std::make_shared<kelo::ShopModel>();
    record->SetId(platform::core::Guid::NewGuid());
    return Value(record);
}

std::string KeyOf(const Value& record) { return platform::web::RowKeyOf(record); }

// Records every operation asked of it, with the record's key.
class RecordingOwner final : public kelo::head::IRecordListOwner, public kelo::head::VehiclePhotoSource {
public:
    // Three records make rows 0 to 2 valid and row 3 the first one past the end, which the tests
    // use as the missing row.
    std::vector<Value> records{NewRecord(), NewRecord(), NewRecord()};
    std::vector<std::string> calls;
    bool failing = false;

    std::vector<Value> Records() const override { return records; }
    std::vector<Value> Photos() const override { return records; }
    Task<> EditAsync(Value record) override { return Called("Edit", record); }
    Task<> DeleteAsync(Value record) override { return Called("Delete", record); }
    Task<> SecondActionAsync(Value record) override { return Called("Second", record); }
    Task<> ThirdActionAsync(Value record) override { return Called("Third", record); }
    Task<> FourthActionAsync(Value record) override { return Called("Fourth", record); }
    Task<> OpenPhotoAsync(Value photo) override { return Called("Open", photo); }
    // The photo actions return nothing, so the task is dropped at once; the recording relies on
    // the coroutine's body running as soon as it is called.
    void FirstPhotoAction(Value photo) override { (void)Called("First", photo); }
    void SecondPhotoAction(Value photo) override { (void)Called("Second", photo); }

private:
    Task<> Called(std::string operation, const Value& record) {
        // The call is noted before the throw, so a failing operation still shows up in calls.
        // Called is a coroutine, so the exception goes to its task's promise and not straight to
        // the caller.
        calls.push_back(operation + " " + KeyOf(record));
        if (failing) throw platform::core::InvalidOperationException("the store is gone");
        co_return;
    }
};

// "Title[id]" for an action, "Title!{...}" for a destructive submenu; a
// tinted icon adds "~tint".
std::string Shape(const MenuEntry& entry) {
    // The suffixes come in a fixed order, id, tint, mark, children, and the table must spell them
    // the same way: the primary entry of the vehicles list reads "Als Hauptfahrzeug
    // festlegen[primary]~#FFCC00".
    std::string text = entry.Title;
    if (!entry.Id.empty()) text += "[" + entry.Id + "]";
    if (!entry.Tint.empty()) text += "~" + entry.Tint;
    if (entry.Destructive) text += "!";
    if (entry.IsSubmenu()) {
        text += "{";
        for (std::size_t i = 0; i < entry.Children.size(); ++i) text += (i ? " " : "") + Shape(entry.Children[i]);
        text += "}";
    }
    return text;
}

// One delegate and what it must do. An action's path gives positions from the root, counted from 0
// and parted by dots: "2.1" is the second child of the third entry. An empty operation means that
// choosing the entry must call nothing on the owner, as with the cancel entry at "1.0" in the
// expenses menu.
struct DelegateCase {
    const char* name;
    std::function<std::unique_ptr<ContextMenuDelegate>(const std::shared_ptr<RecordingOwner>&)> make;
    std::vector<std::string> menu;   // the root's entries, in order
    bool byKey;                      // identified by the record key, else by the index path
    MenuPreviewKind preview;
    std::vector<std::pair<std::string, std::string>> actions; // entry path -> operation run
    std::string tap;                 // the operation a tap on the row runs
};

template <class Delegate>
auto Over() {
    return [](const std::shared_ptr<RecordingOwner>& owner) -> std::unique_ptr<ContextMenuDelegate> {
        // The photo delegate is built over a VehiclePhotoSource and the others over an
        // IRecordListOwner; RecordingOwner is both. The choice has to be made at compile time,
        // because the branch not taken is then not instantiated and need not fit the delegate's
        // constructor.
        if constexpr (std::is_same_v<Delegate, kelo::head::VehiclePhotosUICollectionViewDelegate>)
            return std::make_unique<Delegate>(std::shared_ptr<kelo::head::VehiclePhotoSource>(owner));
        else
            return std::make_unique<Delegate>(std::shared_ptr<kelo::head::IRecordListOwner>(owner));
    };
}

// Deleting takes two steps: the outer entry only opens a submenu with cancel and delete. The outer
// entry has no id and alone carries the destructive mark. The two constants differ just in the ids
// of their children.
const std::string kDelete = "L\u00f6schen!{Abbrechen[cancel] L\u00f6schen[delete]}";
const std::string kDeleteB = "L\u00f6schen!{Abbrechen[cancel-item] L\u00f6schen[delete-item]}";

// In German: every entry with a text of its own shows it in the language of the texts.
const std::vector<DelegateCase> kCases = {
    {"expenses", Over<kelo::head::ExpensesUITableViewDelegate>(),
     {"Bearbeiten[edit]", kDelete}, true, MenuPreviewKind::None,
     {{"0", "Edit"}, {"1.0", ""}, {"1.1", "Delete"}}, "Edit"},
    {"maintenance", Over<kelo::head::MaintenanceUITableViewDelegate>(),
     {"Bearbeiten[edit]", "Anrufen[call-shop]", kDelete}, false, MenuPreviewKind::None,
     {{"0", "Edit"}, {"1", "Second"}, {"2.1", "Delete"}}, "Edit"},
    {"shops", Over<kelo::head::ShopsUITableViewDelegate>(),
     {"Anrufen[call]", "Auf der Karte zeigen[map]", "Website[website]", "Bearbeiten[edit]", kDelete}, false,
     MenuPreviewKind::None,
     {{"0", "Second"}, {"1", "Third"}, {"2", "Fourth"}, {"3", "Edit"}, {"4.0", ""}, {"4.1", "Delete"}}, "Edit"},
    {"vehicles", Over<kelo::head::VehiclesUITableViewDelegate>(),
     {"Fahrzeug bearbeiten[edit]", "Als Hauptfahrzeug festlegen[primary]~#FFCC00", kDelete}, true, MenuPreviewKind::Vehicle,
     {{"0", "Edit"}, {"1", "Second"}, {"2.1", "Delete"}}, "Edit"},
    {"documents", Over<kelo::head::SupportingDocumentsUITableViewDelegate>(),
     {"Bearbeiten[edit-item]", "Open[open]", kDeleteB}, true, MenuPreviewKind::Document,
     {{"0", "Edit"}, {"1", "Second"}, {"2.1", "Delete"}}, "Second"},
    {"vehicle collection", Over<kelo::head::VehicleCollectionViewDelegate>(),
     {kDeleteB, "Bearbeiten[edit-item]", "Als Hauptfahrzeug festlegen[primary]", "Fotos und Dateien[vehicle-media]"}, false,
     MenuPreviewKind::None, {{"0.1", "Delete"}, {"1", "Edit"}, {"2", "Second"}, {"3", "Fourth"}}, "Edit"},
    {"scheduled services", Over<kelo::head::ScheduledServiceUICollectionViewDelegate>(),
     {"Bearbeiten[edit]", "Kalendereintrag[calendar-event]", kDelete}, false, MenuPreviewKind::None,
     {{"0", "Edit"}, {"1", "Second"}, {"2.1", "Delete"}}, "Edit"},
    {"photos", Over<kelo::head::VehiclePhotosUICollectionViewDelegate>(),
     {"Teilen[share-photo]", "Als Titelbild festlegen[cover]"}, true, MenuPreviewKind::Image,
     {{"0", "First"}, {"1", "Second"}}, "Open"},
};

class ContextMenuDelegatesTest : public ::testing::Test {
protected:
    // The culture is shared by the whole process. The initializer saves it before the body changes
    // it, and the destructor puts it back, so later tests see the culture they started with.
    ContextMenuDelegatesTest() : culture_(kelo::AppResources::Culture()) {
        kelo::AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("de"));
    }
    ~ContextMenuDelegatesTest() override { kelo::AppResources::SetCulture(culture_); }

    // Opens the row's menu as the browser does, and chooses the entry.
    static void Choose(ContextMenuDelegate& delegate, std::size_t row, const std::string& path) {
        auto configuration = delegate.ContextMenuConfigurationForRow(row);
        ASSERT_TRUE(configuration);
        ContextMenu menu;
        menu.Open(KeyOf(configuration->Record), configuration->Menu);
        // Chooses each submenu on the way before the entry itself: for "2.1" the loop chooses "2"
        // and the line after it "2.1". A path without a dot skips the loop.
        for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1))
            ASSERT_TRUE(menu.Choose(path.substr(0, dot)));
        ASSERT_TRUE(menu.Choose(path));
        // Lets queued work finish, so the caller can compare the owner's calls right away.
        platform::async::Dispatcher::Main().RunUntilIdle();
    }

private:
    std::optional<platform::core::CultureInfo> culture_;
};

TEST_F(ContextMenuDelegatesTest, EachListBuildsItsMenuForThePressedRecord) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_shared<RecordingOwner>();
        auto delegate = c.make(owner);
        EXPECT_FALSE(delegate->ShouldHighlightRow(1));
        const auto configuration = delegate->ContextMenuConfigurationForRow(1);
        ASSERT_TRUE(configuration);
        std::vector<std::string> shape;
        for (const auto& entry : configuration->Menu.Children) shape.push_back(Shape(entry));
        EXPECT_EQ(shape, c.menu);
        // Delegates not identified by key use section and row, so row 1 of the only section is
        // "0.1".
        EXPECT_EQ(configuration->Identifier, c.byKey ? KeyOf(owner->records[1]) : "0.1");
        EXPECT_EQ(configuration->Preview, c.preview);
        EXPECT_EQ(KeyOf(delegate->SelectedRecord()), KeyOf(owner->records[1]));
        EXPECT_FALSE(delegate->ContextMenuConfigurationForRow(3));
        EXPECT_FALSE(delegate->ContextMenuConfigurationForKey("no-such-key"));

        for (const auto& [path, operation] : c.actions) {
            owner->calls.clear();
            // Uses row 2 although the menu above was built for row 1, so an action that kept the
            // earlier record would show the wrong key.
            Choose(*delegate, 2, path);
            const std::vector<std::string> expected =
                operation.empty() ? std::vector<std::string>{} : std::vector<std::string>{operation + " " + KeyOf(owner->records[2])};
            EXPECT_EQ(owner->calls, expected) << path;
        }
        owner->calls.clear();
        ASSERT_TRUE(delegate->SelectRow(0));
        // The dispatcher is not run here, so the tap's operation must already be recorded when
        // SelectRow returns.
        EXPECT_EQ(owner->calls, std::vector<std::string>{c.tap + " " + KeyOf(owner->records[0])});
        EXPECT_FALSE(delegate->SelectRow(3));
    }
}

// A second menu built before the first one's action is chosen: each menu
// acts on its own record, never on the one pressed last.
TEST_F(ContextMenuDelegatesTest, AMenuActsOnItsOwnRecordWhenAnotherWasBuiltSince) {
    auto owner = std::make_shared<RecordingOwner>();
    kelo::head::ShopsUITableViewDelegate delegate(owner);
    auto first = delegate.ContextMenuConfigurationForKey(KeyOf(owner->records[0]));
    auto second = delegate.ContextMenuConfigurationForKey(KeyOf(owner->records[2]));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(KeyOf(delegate.SelectedRecord()), KeyOf(owner->records[2]));
    // Entry 4, child 1 is the delete entry inside the shops menu's confirmation, the same one the
    // table reaches as "4.1".
    first->Menu.Children[4].Children[1].Run();
    EXPECT_EQ(owner->calls, std::vector<std::string>{"Delete " + KeyOf(owner->records[0])});
}

// A failing operation is reported, not thrown at the screen that ran it.
TEST_F(ContextMenuDelegatesTest, AFailingActionIsReportedAndNeverEscapes) {
    auto owner = std::make_shared<RecordingOwner>();
    owner->failing = true;
    kelo::head::ExpensesUITableViewDelegate expenses(owner);
    kelo::head::VehiclePhotosUICollectionViewDelegate photos(owner);
    EXPECT_NO_THROW(Choose(expenses, 0, "1.1"));
    EXPECT_NO_THROW(Choose(photos, 0, "0"));
    EXPECT_NO_THROW(expenses.SelectRow(1));
    // One call for each of the three attempts shows that the operations were really reached and
    // failed, and were not just skipped.
    EXPECT_EQ(owner->calls.size(), 3u);
}

TEST_F(ContextMenuDelegatesTest, ADocumentPreviewTapOpensTheSelectedDocument) {
    auto owner = std::make_shared<RecordingOwner>();
    kelo::head::SupportingDocumentsUITableViewDelegate documents(owner);
    // Building the menu is what makes row 2 the selected record; the preview action takes no row
    // and works on that selection, so this has to come first.
    ASSERT_TRUE(documents.ContextMenuConfigurationForRow(2));
    documents.WillPerformPreviewAction();
    EXPECT_EQ(owner->calls, std::vector<std::string>{"Second " + KeyOf(owner->records[2])});
}

} // namespace
