// The contact editor and list and the two message lists, over a real
// database, the recording cloud fakes (cloud switch on) and the driver's
// dialogs: add, edit, refused input, confirmed deletes, reloads.

#include "platform/async/Dispatcher.h"
#include "platform/core/Clock.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/RecordT01Facade.h"
#include "shared/data/facades/RecordT03Facade.h"
#include "shared/data/stores/FakeCloudServices.h"
#include "shared/viewmodels/RecordT01ListViewModels.h"
#include "shared/viewmodels/ContactLink.h"
#include "shared/viewmodels/RecordT03EditViewModel.h"
#include "shared/viewmodels/RecordT03ListViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Dispatcher;
using platform::core::DateTime;

// Runs the contact and message view models through real facades, while the cloud fakes record what
// is passed on. A test can therefore compare three things after an action: what the view model
// shows, which rows are stored and which cloud calls were made.
class SmallRecordsViewModelTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // The cloud switch on: every write goes on to the kind's synchroniser.
        auto context = NewContext();
        // Removing the rows of kind 0 first leaves exactly one switch row, whatever the base setup
        // stored, and its value 1 means on.
        context->Database().ExecuteSqlRaw("DELETE FROM \"KindRecord\" WHERE \"KindCode\" = 0");
        auto row = std::make_shared<KindRecord>();
        row->KindCode = 0;
        row->Value = 1;
        context->Set<KindRecord>().Add(row);
        context->SaveChanges();
    }

    static void Settle() { Dispatcher::Main().RunUntilIdle(); }

    // Runs the dispatcher until it is idle and then reads the result. That suits tasks that finish
    // without input; one that waits for a button in a dialog has to be held and read after the
    // press.
    template <class T>
    static T Await(platform::async::Task<T> task) {
        Settle();
        return task.Result();
    }

    // The caller gets back the same object that was handed to the facade, so its Id can be
    // compared with the stored row.
    std::shared_ptr<RecordT03> AddContact(std::string name, std::optional<std::string> number) {
        auto record = std::make_shared<RecordT03>();
        record->Name = std::move(name);
        record->Detail1 = std::move(number);
        (void)Await(contacts.AddAsync(record));
        return record;
    }
    // The title goes into Detail5 and the archived state into RecordFlag. That flag decides
    // whether the message is found by GetAllAsync(false) or by GetAllAsync(true).
    std::shared_ptr<RecordT01> AddMessage(std::string title, int kind, bool archived) {
        auto record = std::make_shared<RecordT01>();
        record->Detail5 = std::move(title);
        record->Text1 = std::string("text");
        record->Number1 = kind;
        record->RecordFlag = archived;
        (void)Await(messages.AddAsync(record));
        return record;
    }

    // An editor as the list opens it: in a sheet on the modal stack.
    std::unique_ptr<RecordT03EditViewModel> OpenEditor(bool editing, std::shared_ptr<RecordT03Model> row) {
        // The page is kept in a member so that it stays alive while the test works with the editor
        // that uses its navigation.
        sheet = std::make_shared<platform::forms::ContentPage>();
        (void)app->PushModalAsync(sheet);
        return std::make_unique<RecordT03EditViewModel>(sheet->Navigation(), contacts, editing, std::move(row));
    }

    // Members are built in the order they are declared, so the fakes are in place before the
    // facades are constructed, and they are destroyed after them. Keep the facades below.
    storetest::FakeCloudServices cloud;
    testsupport::FakeServices services;
    RecordT03Facade contacts;
    RecordT01Facade messages;
    std::shared_ptr<platform::forms::ContentPage> sheet;
};

TEST_F(SmallRecordsViewModelTest, AContactWithoutNameAndNumberIsRefusedNextToItsFieldsThenStoredTrimmed) {
    auto editor = OpenEditor(false, nullptr);
    EXPECT_EQ(editor->Title(), AppResources::RecordT03AddTitleText());
    EXPECT_EQ(editor->NameMessage(), "") << "no message before the first save";

    // The first save runs on an untouched form. It has to set a message for both fields, show the
    // two in one alert with the name's first, and leave the database empty.
    editor->SaveCommand()->Execute({});
    Settle();
    EXPECT_EQ(editor->NameMessage(), AppResources::RuleMessage03());
    EXPECT_EQ(editor->ContactMessage(), AppResources::RuleMessage05());
    const auto alert = driver.Alerts().DescribePending();
    EXPECT_NE(alert.find(AppResources::RuleMessage03() + "\n" + AppResources::RuleMessage05()), std::string::npos)
        << alert;
    driver.Press(AppResources::OkButtonText());
    EXPECT_TRUE(Await(contacts.GetAllAsync(false)).empty());
    EXPECT_EQ(app->ModalStack().size(), 1u) << "the editor stays open";

    // The second attempt uses the same editor. Trimming takes the outer spaces alone: " 0171 2345
    // " is stored as "0171 2345", with the inner space kept.
    editor->Model()->SetName(std::string("  Garage Lang "));
    editor->Model()->SetDetail1(std::string(" 0171 2345 "));
    editor->SaveCommand()->Execute({});
    Settle();
    const auto stored = Await(contacts.GetAllAsync(false));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Name, "Garage Lang");
    EXPECT_EQ(stored[0]->Detail1, "0171 2345");
    EXPECT_EQ(stored[0]->Detail2, std::nullopt) << "a note never entered stays none";
    EXPECT_FALSE(stored[0]->RecordFlag);
    EXPECT_TRUE(app->ModalStack().empty());
    // The refused attempt must not reach the cloud, so two saves give one upload.
    EXPECT_EQ(cloud.recordT03->ModelsOf("upload").size(), 1u);
    EXPECT_EQ(services.sound->played, 2) << "one save sound per attempt";
}

TEST_F(SmallRecordsViewModelTest, AnEditedContactKeepsItsKeyAndIsWrittenOverItsRow) {
    const auto record = AddContact("Garage Lang", std::string("0171"));
    auto row = std::make_shared<RecordT03Model>();
    // The key is carried over by hand, as a loaded row would have it. One stored row with this Id
    // afterwards shows that the edit wrote over the record instead of adding a second.
    row->SetId(record->Id);
    row->SetName(record->Name);
    row->SetDetail1(record->Detail1);
    auto editor = OpenEditor(true, row);
    EXPECT_EQ(editor->Title(), AppResources::RecordT03EditTitleText());
    // The editor works on the very object it was given, which is why the changes made to the row
    // below are what the save writes.
    EXPECT_EQ(editor->Model(), row);

    row->SetName(std::string("Lang & Sons"));
    row->SetDetail2(std::string("  ask for Max  "));
    editor->SaveCommand()->Execute({});
    Settle();
    const auto stored = Await(contacts.GetAllAsync(false));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Id, record->Id);
    EXPECT_EQ(stored[0]->Name, "Lang & Sons");
    EXPECT_EQ(stored[0]->Detail2, "ask for Max");
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_EQ(cloud.recordT03->ModelsOf("upload").size(), 2u) << "the add and the edit";
}

TEST_F(SmallRecordsViewModelTest, TheContactListReloadsAndDeletesOnlyWhatTheOwnerConfirms) {
    RecordT03ListViewModel list(contacts);
    // Busy is raised before the load so that the later check means something: a list that had not
    // been busy would pass it without the load clearing the state.
    list.SetIsBusy(true);
    Settle();
    (void)Await(list.LoadRecordsAsync());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Message(), AppResources::EmptyListText());
    EXPECT_FALSE(list.IsBusy());

    AddContact("Garage Lang", std::string("0171"));
    AddContact("Tyres Berg", std::string("0172"));
    (void)Await(list.LoadRecordsAsync());
    (void)Await(list.LoadRecordsAsync());
    // The two contacts were loaded twice in a row; a load that appended its rows would show 4
    // here.
    ASSERT_EQ(list.Records().Count(), 2u) << "a reload keeps the rows";
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_EQ(list.Message(), std::nullopt);

    // The row is taken once and used for both attempts, and its Id is still needed after it has
    // left the list.
    const auto row = list.Records()[0];
    list.DeleteCommand()->Execute(platform::forms::Value(row));
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RecordT03DeleteQuestion()), std::string::npos);
    // Cancelling has to leave both sides alone, so the list and the database are each checked for
    // two rows before the second attempt.
    driver.Press(AppResources::CancelButtonText());
    EXPECT_EQ(list.Records().Count(), 2u) << "a delete the owner cancels keeps the row";
    EXPECT_EQ(Await(contacts.GetAllAsync(false)).size(), 2u);

    list.DeleteCommand()->Execute(platform::forms::Value(row));
    Settle();
    driver.Press(AppResources::ConfirmButtonText());
    EXPECT_EQ(list.Records().Count(), 1u);
    EXPECT_EQ(Await(contacts.GetAllAsync(false)).size(), 1u);
    ASSERT_EQ(cloud.recordT03->deletes.size(), 1u);
    // The first element of the recorded delete is the key, which ties the cloud call to the row
    // that was confirmed.
    EXPECT_EQ(std::get<0>(cloud.recordT03->deletes[0]), row->Id());
    EXPECT_FALSE(list.IsBusy());
}

TEST_F(SmallRecordsViewModelTest, CallingAContactOpensItsNumberAsATelephoneLinkOrSaysThereIsNone) {
    RecordT03ListViewModel list(contacts);
    auto row = std::make_shared<RecordT03Model>();
    // A number that is present but empty is treated as missing: the alert appears and no link is
    // opened.
    row->SetDetail1(std::string(""));
    list.OpenLinkCommand()->Execute(platform::forms::Value(row));
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RecordT03ContactMissingText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    EXPECT_TRUE(services.links->opened.empty());

    row->SetDetail1(std::string("+49 (0)171-23"));
    list.OpenLinkCommand()->Execute(platform::forms::Value(row));
    Settle();
    // The space becomes %20, while the plus sign, the brackets and the hyphen stay as typed.
    EXPECT_EQ(services.links->opened, (std::vector<std::string>{"tel:+49%20(0)171-23"}));
}

TEST_F(SmallRecordsViewModelTest, AContactNumberCannotLeaveTheTelephoneScheme) {
    // The scheme is a constant prefix and the number is percent-encoded behind it. A colon becomes
    // %3A and a question mark %3F, so neither can begin a new scheme or a query, and a line break
    // becomes %0A. The letter ü is two bytes in UTF-8 and gives %C3%BC. Blanks are encoded, not
    // trimmed: three spaces give %20 three times.
    const struct {
        std::string number;
        std::string link;
    } cases[] = {
        {"0171 2345", "tel:0171%202345"},
        {"   ", "tel:%20%20%20"},
        {"1?x=javascript:alert(1)", "tel:1%3Fx=javascript%3Aalert(1)"},
        {"12\n34", "tel:12%0A34"},
        {"ü", "tel:%C3%BC"},
    };
    for (const auto& c : cases) EXPECT_EQ(ContactLink(c.number), c.link) << c.number;
}

TEST_F(SmallRecordsViewModelTest, TheCurrentMessagesAreShownInUpperCaseMarkedReadAndCopied) {
    // The clock stands still until the end of the test, so the copy's date and the later call to
    // Now cannot fall on different days.
    platform::core::Clock::Override clock(
        std::make_shared<platform::core::FixedClock>(DateTime(2026, 3, 4, 10, 0, 0)));
    AddMessage("abc", 0, false);
    AddMessage("archived", 0, true);
    RecordT01ListViewModelB list(messages);
    (void)Await(list.LoadAsync());
    ASSERT_EQ(list.Records().Count(), 1u) << "only the current messages";
    const auto row = list.Records()[0];
    EXPECT_EQ(row->Detail5(), "ABC");
    EXPECT_FALSE(row->Flag2());

    // Setting the flag changes the shown row alone; the update below writes the whole row back,
    // which is how the capital letters reach the database too.
    row->SetFlag2(true);
    (void)Await(list.UpdateAsync(row));
    auto stored = Await(messages.GetAllAsync(false));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0]->Flag2);
    EXPECT_EQ(stored[0]->Detail5, "ABC") << "the list writes the title as it shows it";

    (void)Await(list.CopyAsNewAsync(row));
    EXPECT_EQ(list.Records().Count(), 1u) << "the copy shows from the next load";
    stored = Await(messages.GetAllAsync(false));
    ASSERT_EQ(stored.size(), 2u);
    // The order of the stored rows is not relied on: the copy is the one whose key differs from
    // the key of the shown row.
    const auto copy = stored[0]->Id == row->Id() ? stored[1] : stored[0];
    EXPECT_TRUE(copy->Flag1);
    // The source was marked read above, yet its copy starts unread, so this flag is reset rather
    // than copied.
    EXPECT_FALSE(copy->Flag2);
    EXPECT_EQ(copy->Date1.Date(), platform::core::Clock::Now().Date());
    EXPECT_EQ(cloud.recordT01->ModelsOf("upload").size(), 4u) << "two adds, the write-back and the copy";
    EXPECT_FALSE(list.IsBusy());
}

TEST_F(SmallRecordsViewModelTest, RestoringOrDeletingTheLastArchivedMessageShowsTheEmptyText) {
    AddMessage("first", 1, true);
    AddMessage("second", 1, true);
    RecordT01ListViewModel archive(messages);
    (void)Await(archive.LoadAsync());
    ASSERT_EQ(archive.Records().Count(), 2u);

    (void)Await(archive.RestoreAsync(archive.Records()[0]));
    EXPECT_EQ(archive.Records().Count(), 1u);
    EXPECT_EQ(Await(messages.GetAllAsync(false)).size(), 1u) << "restored to the current messages";

    // The task is held instead of awaited, because it cannot finish until the question is
    // answered. The order is therefore start, settle, check the question, press, settle again.
    auto deleting = archive.DeleteAsync(archive.Records()[0]);
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RecordT01DeleteQuestion()), std::string::npos);
    driver.Press(AppResources::ConfirmButtonText());
    Settle();
    EXPECT_TRUE(deleting.IsCompleted());
    EXPECT_EQ(archive.Records().Count(), 0u);
    EXPECT_TRUE(archive.IsEmpty());
    EXPECT_EQ(archive.Message(), AppResources::EmptyListText());
    // One message was restored and the other deleted, so none is left in the archive, while the
    // restored one remains among the current messages.
    EXPECT_TRUE(Await(messages.GetAllAsync(true)).empty());
}

} // namespace
} // namespace kelo
