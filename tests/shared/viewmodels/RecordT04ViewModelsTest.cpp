// The provider form and list: trimmed texts written through the facade and
// uploaded, the rules' messages by the fields and in one alert, a second
// provider with the same name and details refused, a delete that the
// periods still using the provider refuse and one the owner confirms, and
// the contact call.

#include "platform/forms/Controls.h"
#include "shared/app/AppResources.h"
#include "shared/viewmodels/RecordT04EditViewModel.h"
#include "shared/viewmodels/RecordT04ListViewModel.h"
#include "shared/viewmodels/RecordT04T13Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using platform::forms::Value;

// Drives the provider form and list through their commands and reads the outcome from the
// fixture's own facades. The view models get separate facade objects, so a match between the two
// sides comes from the shared database and not from state held in one object.
class RecordT04ViewModelsTest : public testsupport::RecordT04T13Test {
protected:
    // Mode 0 adds and mode 1 edits. Without a model the editor supplies its own, which the add
    // tests fill in through Model(). Each call pushes another sheet, so the checks for a modal
    // stack of one hold for a single editor.
    std::unique_ptr<RecordT04EditViewModel> Editor(std::uint8_t mode, std::shared_ptr<RecordT04Model> model = nullptr) {
        auto sheet = ShowSheet();
        return std::make_unique<RecordT04EditViewModel>(sheet->Navigation(), std::make_shared<RecordT04Facade>(),
                                                        mode, std::move(model));
    }
    // Returns with the work settled, but a refused save leaves its alert open, and the test has to
    // press a button to go on.
    void Save(RecordT04EditViewModel& editor) {
        editor.SaveCommand()->Execute({});
        Settle();
    }
    // The load's task is dropped, so settling the dispatcher is what completes it before the list
    // is returned. Records stored later appear after another load.
    std::shared_ptr<RecordT04ListViewModel> LoadedList() {
        auto list = std::make_shared<RecordT04ListViewModel>(std::make_shared<RecordT04Facade>());
        list->SetIsBusy(true);
        (void)list->LoadRecordsAsync();
        Settle();
        return list;
    }
    std::string Ok() const { return AppResources::OkButtonText(); }
};

TEST_F(RecordT04ViewModelsTest, AnAddStoresTheTrimmedTextsUploadsThemAndClosesTheSheet) {
    auto editor = Editor(0);
    EXPECT_EQ(editor->Title(), AppResources::RecordT04AddTitleText());
    // This reference stays on the editor's model through the save, so the check at the end sees
    // that same object emptied.
    auto& model = *editor->Model();
    model.SetName(std::string("  Allied Lease "));
    model.SetDetail8(std::string("Fleet contract"));
    model.SetDetail1(std::string(" +49 30 1234"));
    model.SetDetail3(std::string("   "));
    // Tabs and line breaks at the ends are trimmed as well as spaces.
    model.SetDetail4(std::string("\tCalls only in the morning\n"));
    Save(*editor);

    const auto stored = StoredProviders();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Name, "Allied Lease");
    EXPECT_EQ(stored[0]->Detail1, "+49 30 1234");
    EXPECT_EQ(stored[0]->Detail3, "") << "spaces pass the rule and are stored as the empty text";
    EXPECT_EQ(stored[0]->Detail4, "Calls only in the morning");
    EXPECT_EQ(stored[0]->Detail2, std::nullopt);
    EXPECT_FALSE(stored[0]->RecordFlag);
    // The whole journal is compared, so one upload with the stored key is required and any further
    // cloud call would fail the test.
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"RecordT04 upload " + stored[0]->Id.ToString()});
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_EQ(model.Name(), std::nullopt) << "an add clears the form";
    EXPECT_EQ(services.feedback->notified, 1);
}

TEST_F(RecordT04ViewModelsTest, AnIncompleteFormStoresNothingAndShowsEachMessageByItsFieldAndInOneAlert) {
    auto editor = Editor(0);
    EXPECT_EQ(editor->NameMessage(), "") << "no message before the first save";
    editor->Model()->SetDetail4(std::string("Notes are optional"));
    Save(*editor);

    // The messages stand in the order name, details, contact, further details, each with a line
    // break after it, the last one included. The filled notes field adds nothing.
    EXPECT_EQ(driver.Alerts().DescribePending(),
              Alert(AppResources::NoticeTitleText(),
                    AppResources::RuleMessage03() + "\n" + AppResources::RuleMessage08() + "\n" +
                        AppResources::RuleMessage05() + "\n" + AppResources::RuleMessage09() + "\n",
                    Ok(), AppResources::CancelButtonText()));
    driver.Press(Ok());
    EXPECT_EQ(editor->NameMessage(), AppResources::RuleMessage03());
    EXPECT_EQ(editor->DetailMessage(), AppResources::RuleMessage08());
    EXPECT_EQ(editor->ContactMessage(), AppResources::RuleMessage05());
    EXPECT_EQ(editor->SubDetailMessage(), AppResources::RuleMessage09());
    EXPECT_TRUE(StoredProviders().empty());
    EXPECT_TRUE(cloud.journal->empty());
    EXPECT_EQ(app->ModalStack().size(), 1u);

    // A bound label follows its field's message as the owner fixes the form.
    auto label = std::make_shared<platform::forms::Label>();
    label->SetBinding(platform::forms::Label::TextProperty, "NameMessage");
    // The pointer is built with an empty owner: it refers to the editor but does not own it, so
    // the editor is not deleted twice. It is valid only as long as the unique pointer above holds
    // the editor.
    const std::shared_ptr<RecordT04EditViewModel> boxed(std::shared_ptr<void>(), editor.get());
    label->SetBindingContext(Value(boxed));
    EXPECT_EQ(label->Text(), AppResources::RuleMessage03());
    editor->Model()->SetName(std::string("Allied Lease"));
    // This save is refused again, since three fields are still empty, and opens a new alert. The
    // name's message is cleared all the same, and the bound label has to follow.
    Save(*editor);
    driver.Press(Ok());
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(editor->DetailMessage(), AppResources::RuleMessage08());
}

TEST_F(RecordT04ViewModelsTest, AnEditWritesOverItsRowAndKeepsTheTextWithoutInputAndTheFlag) {
    auto stored = StoreProvider("Allied Lease");
    auto context = NewContext();
    // The text is written straight into the table because the form has no input for it. This has
    // to happen before the list loads, so that the model carries the value the edit must preserve.
    context->Database().ExecuteSqlRaw("UPDATE \"RecordT04\" SET \"Detail2\" = 'kept'");
    auto list = LoadedList();
    ASSERT_EQ(list->Records().Count(), 1u);
    auto model = list->Records()[0];
    model->SetRecordFlag(true);
    // Storing the sample provider was already uploaded; clearing the journal leaves the edit's
    // upload as its single entry.
    cloud.journal->clear();

    auto editor = Editor(1, model);
    EXPECT_EQ(editor->Title(), AppResources::RecordT04EditTitleText());
    model->SetName(std::string("Allied Leasing "));
    Save(*editor);
    // The flag set on the model is saved with the row, so the provider is now found by asking for
    // flagged records.
    const auto all = Await(providers.GetAllAsync(true));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Id, stored->Id);
    EXPECT_EQ(all[0]->Name, "Allied Leasing");
    EXPECT_EQ(all[0]->Detail2, "kept");
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"RecordT04 upload " + stored->Id.ToString()});
    EXPECT_TRUE(app->ModalStack().empty());
}

TEST_F(RecordT04ViewModelsTest, ASecondProviderWithTheSameNameAndDetailsIsRefusedAndTheFormStaysOpen) {
    // Name and Detail8 match the form below, while the phone and the address differ. The refusal
    // therefore rests on the first two alone.
    StoreProvider("Allied Lease", "Fleet");
    auto editor = Editor(0);
    auto& model = *editor->Model();
    model.SetName(std::string("Allied Lease"));
    model.SetDetail8(std::string("Fleet"));
    model.SetDetail1(std::string("1"));
    model.SetDetail3(std::string("2"));
    Save(*editor);
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::RecordT04DuplicateText()), std::string::npos);
    driver.Press(Ok());
    EXPECT_EQ(StoredProviders().size(), 1u);
    EXPECT_EQ(app->ModalStack().size(), 1u);
    // A successful add empties the form; a refused one must keep the typed texts so that they can
    // be corrected.
    EXPECT_EQ(model.Name(), "Allied Lease");
}

TEST_F(RecordT04ViewModelsTest, TheListShowsEveryProviderWithItsNameInCapitals) {
    auto list = LoadedList();
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), AppResources::EmptyListText());

    StoreProvider("Allied lease", "Fleet");
    list->SetIsBusy(true);
    (void)list->LoadRecordsAsync();
    Settle();
    ASSERT_EQ(list->Records().Count(), 1u);
    const auto& row = *list->Records()[0];
    // The capitals live in a separate text. Name keeps its spelling, so saving a listed provider
    // does not store it in capitals.
    EXPECT_EQ(row.ExtraText1(), "ALLIED LEASE");
    EXPECT_EQ(row.Name(), "Allied lease");
    EXPECT_EQ(row.Detail8(), "Fleet");
    EXPECT_EQ(row.Detail1(), "+49 30 1234");
    EXPECT_EQ(row.Detail3(), "Main Street 1");
    EXPECT_TRUE(row.ChangeStamp());
    EXPECT_FALSE(list->IsBusy());
    EXPECT_EQ(list->Message(), std::nullopt);
}

TEST_F(RecordT04ViewModelsTest, AProviderThatPeriodsStillUseIsNotDeletedAndTheAlertNamesTheUse) {
    auto provider = StoreProvider("Allied Lease");
    // The period is what blocks the delete. The temporary vehicle lives until the end of this
    // statement, long enough for its key to be copied.
    StorePeriod(*StoreVehicle("Van"), *provider);
    auto list = LoadedList();
    // The stored samples have left uploads behind; after clearing, an empty journal at the end
    // proves that the refused delete sent nothing.
    cloud.journal->clear();

    list->DeleteCommand()->Execute(Value(list->Records()[0]));
    Settle();
    EXPECT_EQ(driver.Alerts().DescribePending(),
              Alert(AppResources::NoticeTitleText(),
                    AppResources::RecordInUseText() + "\n" + AppResources::RecordT04LinkedRecordsText() + "\n", Ok(),
                    AppResources::CancelButtonText()));
    driver.Press(Ok());
    // The use is checked before the owner is asked, so after the notice is closed no question may
    // follow.
    EXPECT_FALSE(driver.Alerts().HasPending()) << "no confirmation for a refused delete";
    EXPECT_EQ(list->Records().Count(), 1u);
    EXPECT_EQ(StoredProviders().size(), 1u);
    EXPECT_EQ(StoredPeriods().size(), 1u) << "the periods are not lost";
    EXPECT_TRUE(cloud.journal->empty());
    EXPECT_FALSE(list->IsBusy());
}

TEST_F(RecordT04ViewModelsTest, AnUnusedProviderIsDeletedOnlyWhenTheOwnerConfirms) {
    auto provider = StoreProvider("Allied Lease");
    auto list = LoadedList();
    cloud.journal->clear();

    // The first pass cancels and the second confirms. The second reads the first row again, which
    // works only if cancelling kept it, and the single journal entry at the end shows that
    // cancelling sent no delete.
    for (const bool confirm : {false, true}) {
        list->DeleteCommand()->Execute(Value(list->Records()[0]));
        Settle();
        const auto question = driver.Alerts().DescribePending();
        EXPECT_NE(question.find(AppResources::RecordT04DeleteConfirmText()), std::string::npos) << question;
        driver.Press(confirm ? AppResources::ConfirmButtonText() : AppResources::CancelButtonText());
    }
    EXPECT_EQ(list->Records().Count(), 0u);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), AppResources::EmptyListText());
    EXPECT_TRUE(StoredProviders().empty());
    EXPECT_EQ(*cloud.journal, std::vector<std::string>{"RecordT04 delete " + provider->Id.ToString()});
}

TEST_F(RecordT04ViewModelsTest, TheContactActionCallsTheNumberOrTellsTheOwnerWhyNot) {
    auto row = std::make_shared<RecordT04Model>();
    auto list = std::make_shared<RecordT04ListViewModel>(std::make_shared<RecordT04Facade>());
    // The number is what the row holds, deviceCalls is the answer of the fake link service, called
    // lists the links expected to be tried, and an empty notice means that no alert may appear.
    struct Case {
        std::optional<std::string> number;
        bool deviceCalls;
        std::vector<std::string> called;
        std::string notice;
    };
    // A missing and an empty number both stop before any link is tried. "+49 30 1234" is called as
    // tel:+49301234, with the spaces dropped. "12" is tried too, but the device declines, so both
    // the link and a notice are expected.
    const Case cases[] = {
        {std::nullopt, true, {}, AppResources::ContactMissingText()},
        {std::string(), true, {}, AppResources::ContactMissingText()},
        {std::string("+49 30 1234"), true, {"tel:+49301234"}, ""},
        {std::string("12"), false, {"tel:12"}, AppResources::ContactNotOpenedText()},
    };
    for (const auto& c : cases) {
        // The list, the row and the fake are shared by the four cases, so the recorded links are
        // emptied before each one.
        services.links->opened.clear();
        services.links->answer = c.deviceCalls;
        row->SetDetail1(c.number);
        list->OpenLinkCommand()->Execute(Value(row));
        Settle();
        EXPECT_EQ(services.links->opened, c.called);
        if (c.notice.empty()) {
            EXPECT_FALSE(driver.Alerts().HasPending());
        } else {
            EXPECT_EQ(driver.Alerts().DescribePending(),
                      Alert(AppResources::NoticeTitleText(), c.notice, Ok(), AppResources::CancelButtonText()));
            // Closing the alert keeps it from being taken for the notice of the next case.
            driver.Press(Ok());
        }
    }
}

} // namespace
} // namespace kelo
