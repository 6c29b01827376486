// The contact and message pages driven as a person would, over a real
// database: the list follows the editor sheet, the form shows its rules'
// messages under the fields, row actions confirm before deleting, and a
// tapped message opens its text.

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "shared/app/AppPages.h"
#include "shared/app/AppResources.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/facades/RecordT01Facade.h"
#include "shared/data/facades/RecordT03Facade.h"
#include "shared/pages/CodeBuiltPages.h"
#include "shared/pages/RecordT01ListPage.h"
#include "shared/pages/RecordT01ModalListPage.h"
#include "shared/pages/RecordT03EditPage.h"
#include "shared/pages/RecordT03ListPage.h"
#include "shared/ui/NavigationPages.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace kelo {
namespace {

using namespace platform::forms;

// Works the contact and message pages through the driver, with the two facades at hand to store
// records beforehand and to read back what the pages stored. Push shows a list page on the
// navigation stack and runs its loading and animations to the end. Editors and the archive open
// modally, so an empty modal stack is the sign that a sheet has closed. The facades' tasks are not
// awaited: Settle has to run before their effect or result is read.
class SmallRecordPagesTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // The tests compare with English literals such as "MESSAGES" and "note (optional)", so the
        // language must not depend on the machine.
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
    }
    void TearDown() override {
        // Takes the fixed culture back, since it is set through a static call and would otherwise
        // carry over into later tests.
        AppResources::SetCulture(std::nullopt);
        ViewModelTest::TearDown();
    }

    // Runs the main dispatcher until nothing is queued, which completes the tasks whose results
    // the callers discard.
    static void Settle() { platform::async::Dispatcher::Main().RunUntilIdle(); }

    void AddContact(std::string name, std::string number) {
        auto record = std::make_shared<RecordT03>();
        record->Name = std::move(name);
        record->Detail1 = std::move(number);
        (void)contacts.AddAsync(record);
        Settle();
    }
    // Stores a message directly, past any page. The record's field names say little: Detail5 is
    // the title, Text1 the body, Number1 the kind and RecordFlag marks it as archived.
    void AddMessage(std::string title, std::string text, int kind, bool archived) {
        auto record = std::make_shared<RecordT01>();
        record->Detail5 = std::move(title);
        record->Text1 = std::move(text);
        record->Number1 = kind;
        record->RecordFlag = archived;
        (void)messages.AddAsync(record);
        Settle();
    }
    // Inside this class the method's name hides the control type Label, so the type has to be
    // written in full.
    std::string Label(std::string_view id) const { return driver.Find<platform::forms::Label>(id).Text(); }

    template <class TPage>
    std::shared_ptr<TPage> Push() {
        auto page = std::make_shared<TPage>();
        (void)Navigation().PushAsync(page);
        // Settle comes first so that the push and the page's loading have run; the animations are
        // then brought to their end.
        Settle();
        driver.FinishAnimations();
        return page;
    }

    testsupport::FakeServices services;
    RecordT03Facade contacts;
    RecordT01Facade messages;
};

TEST_F(SmallRecordPagesTest, TheMenusOpenTheContactListAndTheTips) {
    // The registry starts empty, and Create finds a page by its menu and kind once
    // RegisterAppPages has filled it.
    PageRegistry registry;
    RegisterAppPages(registry);
    EXPECT_TRUE(std::dynamic_pointer_cast<RecordT03ListPage>(registry.Create(PageMenu::Main, 11)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CodeBuiltPageAC>(registry.Create(PageMenu::Settings, 6)));
}

TEST_F(SmallRecordPagesTest, AContactIsAddedInTheSheetEditedByATapAndDeletedAfterConfirming) {
    Push<RecordT03ListPage>();
    EXPECT_EQ(Label("MessageLabel"), AppResources::EmptyListText());

    driver.Tap("+");
    // Stops the test here if the form did not open; otherwise the typing below would go to some
    // other page.
    ASSERT_NE(dynamic_cast<RecordT03EditPage*>(&driver.CurrentPage()), nullptr);
    EXPECT_TRUE(driver.IsShown(AppResources::RecordT03AddTitleText()));
    driver.EnterText("NameEntry", "Garage Lang");
    driver.EnterText("ContactEntry", "0171 2345");
    driver.EnterText("InfoTextEditor", "ask for Max");
    driver.Tap("SaveButton");
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_TRUE(driver.IsShown("Garage Lang")) << "the list reloads when the sheet closes";
    EXPECT_EQ(Label("MessageLabel"), "");

    // Tapping the row opens the same form under its edit title, filled from the stored record.
    driver.Tap("Garage Lang");
    EXPECT_TRUE(driver.IsShown(AppResources::RecordT03EditTitleText()));
    EXPECT_EQ(driver.Find<Entry>("NameEntry").Text(), "Garage Lang");
    driver.EnterText("NameEntry", "Lang & Sons");
    driver.Tap("SaveButton");
    EXPECT_TRUE(driver.IsShown("Lang & Sons"));
    // The old name has to vanish, or the edit would have added a second contact instead of
    // changing the first.
    EXPECT_FALSE(driver.IsShown("Garage Lang"));

    // The action by itself deletes nothing. It is chosen twice, to answer the question once with
    // cancel and once with confirm.
    driver.ChooseContextAction("Lang & Sons", AppResources::RecordT03DeleteText());
    driver.Press(AppResources::CancelButtonText());
    EXPECT_TRUE(driver.IsShown("Lang & Sons"));
    driver.ChooseContextAction("Lang & Sons", AppResources::RecordT03DeleteText());
    driver.Press(AppResources::ConfirmButtonText());
    EXPECT_FALSE(driver.IsShown("Lang & Sons"));
    EXPECT_TRUE(driver.IsShown(AppResources::EmptyListText()));
}

TEST_F(SmallRecordPagesTest, TheFormShowsEachRulesMessageUnderItsFieldAndCancelStoresNothing) {
    Push<RecordT03ListPage>();
    driver.Tap("+");
    EXPECT_EQ(driver.Find<Editor>("InfoTextEditor").Placeholder(), "note (optional)");
    // The name stays empty on purpose, so its rule fails while the contact field passes and shows
    // no message.
    driver.EnterText("ContactEntry", "0171");
    driver.Tap("SaveButton");
    ASSERT_TRUE(driver.Alerts().HasPending());
    // The alert is answered first; the messages by the fields are then read on the form, which is
    // still open.
    driver.Press(AppResources::OkButtonText());
    EXPECT_EQ(Label("NameMessageLabel"), AppResources::RuleMessage03());
    EXPECT_EQ(Label("ContactMessageLabel"), "");
    EXPECT_EQ(driver.Find<Entry>("ContactEntry").Text(), "0171") << "the form keeps what was typed";

    // A name is typed before cancelling, so that a record stored by mistake would show up in the
    // list.
    driver.EnterText("NameEntry", "Garage Lang");
    driver.Tap(AppResources::CancelButtonText());
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_TRUE(driver.IsShown(AppResources::EmptyListText()));
    EXPECT_FALSE(driver.IsShown("Garage Lang"));
}

TEST_F(SmallRecordPagesTest, ATappedMessageIsMarkedReadAndOpensByItsKind) {
    // Kinds 0 and 2 are listed and behave differently when tapped; the third message is archived
    // and must not appear.
    AddMessage("oil change", "Every 15000 km.", 0, false);
    AddMessage("rate us", "", 2, false);
    AddMessage("old", "", 1, true);
    Push<RecordT01ListPage>();
    // Titles are shown in capitals, so "oil change" is looked up as "OIL CHANGE" from here on.
    EXPECT_EQ(Label("HeaderLabel"), "MESSAGES");
    EXPECT_FALSE(driver.IsShown("OLD")) << "archived messages are not listed";
    EXPECT_TRUE(driver.IsShown("UnreadDot"));

    driver.Tap("OIL CHANGE");
    ASSERT_NE(dynamic_cast<CodeBuiltPageU*>(&driver.CurrentPage()), nullptr);
    EXPECT_EQ(Label("TitleLabel"), "OIL CHANGE");
    EXPECT_EQ(Label("BodyLabel"), "Every 15000 km.");
    driver.GoBack();
    // The call returns a pending task; its result is read after Settle has let it finish.
    const auto stored = messages.GetAllAsync(false);
    Settle();
    for (const auto& record : stored.Result()) {
        // The check bites for kind 0 alone. The "rate us" record has Number1 = 2 and passes by the
        // first half, read or not.
        EXPECT_TRUE(record->Number1 != 0 || record->Flag2) << "the opened message is stored as read";
    }

    // A message of kind 2 hands one text to the app's sharing service, which the fake notes.
    driver.Tap("RATE US");
    EXPECT_EQ(services.appShared->texts.size(), 1u);

    driver.ChooseContextAction("RATE US", AppResources::RecordT01DeleteText());
    driver.Press(AppResources::ConfirmButtonText());
    EXPECT_FALSE(driver.IsShown("RATE US"));
    EXPECT_TRUE(driver.IsShown("OIL CHANGE"));
}

TEST_F(SmallRecordPagesTest, TheArchiveRestoresAMessageAndThenShowsItIsEmpty) {
    AddMessage("old", "", 1, true);
    auto page = std::make_shared<RecordT01ModalListPage>();
    (void)app->PushModalAsync(std::make_shared<SheetContainerPage>(page, 4, 3));
    Settle();
    EXPECT_TRUE(driver.IsShown("OLD"));

    // No press follows: restoring takes effect at once, while deleting asks first.
    driver.ChooseContextAction("OLD", AppResources::RecordT01RestoreText());
    EXPECT_FALSE(driver.IsShown("OLD"));
    EXPECT_TRUE(driver.IsShown(AppResources::EmptyListText()));
    // Read from the database to show that the message left the archive without being deleted.
    const auto current = messages.GetAllAsync(false);
    Settle();
    EXPECT_EQ(current.Result().size(), 1u);

    driver.Tap(AppResources::CloseText());
    EXPECT_TRUE(app->ModalStack().empty());
}

} // namespace
} // namespace kelo
