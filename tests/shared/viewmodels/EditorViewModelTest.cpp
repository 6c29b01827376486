// The add-or-edit editor: validation messages in one alert, the add and
// update writes through a real facade and database, closing by the way the
// editor was shown, and a failed write that the owner is told about.

#include "platform/async/Dispatcher.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/viewmodels/EditorViewModel.h"
#include "shared/viewmodels/FailingRecordT04Facade.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;

// The smallest concrete editor: the base class validates, alerts and closes, and this class only
// supplies the two writes. Mode 0 is an add and takes the title "Add", mode 1 is an edit and takes
// "Edit".
class SampleEditor final : public EditorViewModel<RecordT04Model> {
public:
    // The facade is kept by reference, so it must outlive the editor. In these tests it belongs to
    // the fixture and the editors are locals of the test bodies.
    SampleEditor(platform::forms::INavigation& navigation, RecordT04Facade& facade, std::uint8_t mode,
                 std::shared_ptr<RecordT04Model> model, EditorPresentation presentation)
        : EditorViewModel(navigation, mode, std::move(model), presentation, "Add", "Edit"), facade_(facade) {}

protected:
    Task<> WriteNewRecordAsync() override {
        auto adding = facade_.AddAsync(Record(false));
        (void)co_await adding;
    }
    Task<> WriteChangedRecordAsync() override {
        auto updating = facade_.UpdateAndSaveAsync(Record(true));
        (void)co_await updating;
    }

private:
    // Builds a new record from the form for each write. Only an update copies the model's key,
    // which makes it land on the existing row; an add leaves the key as the new record has it.
    std::shared_ptr<RecordT04> Record(bool withKey) const {
        auto record = std::make_shared<RecordT04>();
        if (withKey) record->Id = Model()->Id();
        record->Name = Model()->Name();
        record->Detail1 = Model()->Detail1();
        record->Detail8 = Model()->Detail8();
        record->Detail3 = Model()->Detail3();
        return record;
    }

    RecordT04Facade& facade_;
};

// Sets the four fields that Record copies. A form filled this way passes validation, while an
// empty one fails four rules.
void Fill(RecordT04Model& model, const std::string& name) {
    model.SetName(name);
    model.SetDetail1(std::string("d1"));
    model.SetDetail8(std::string("d8"));
    model.SetDetail3(std::string("d3"));
}

class EditorViewModelTest : public testsupport::ViewModelTest {
protected:
    // Shows an editor page modally, as the lists present their editors.
    std::shared_ptr<platform::forms::ContentPage> ShowSheet() {
        // The page is returned because the editor needs its Navigation; the tests read
        // app->ModalStack() to see whether the editor closed it.
        auto page = std::make_shared<platform::forms::ContentPage>();
        (void)app->PushModalAsync(page);
        return page;
    }
    // Reads the rows back through the facade. Running the dispatcher until idle also finishes
    // writes that were started without being awaited, so a test may start an add and call this
    // next.
    std::vector<std::shared_ptr<RecordT04>> Stored() {
        auto all = facade.GetAllAsync(false);
        platform::async::Dispatcher::Main().RunUntilIdle();
        return all.Result();
    }
    // Execute does not hand back a task, so the dispatcher is run until nothing is left to do. A
    // save that stops at an alert is idle too: this returns with the alert pending and the test
    // presses its button.
    void Save(SampleEditor& editor) {
        editor.SaveCommand()->Execute({});
        platform::async::Dispatcher::Main().RunUntilIdle();
    }

    FailingRecordT04Facade facade;
};

TEST_F(EditorViewModelTest, AnEmptyAddShowsEveryFailedRuleAndStaysOpenThenTheFilledFormIsStoredAndClosed) {
    auto sheet = ShowSheet();
    SampleEditor editor(sheet->Navigation(), facade, 0, std::make_shared<RecordT04Model>(), EditorPresentation::Sheet);
    EXPECT_EQ(editor.Title(), "Add");

    Save(editor);
    // The four messages share one alert, each followed by a line break, so the text ends with "\n"
    // before its closing quote.
    EXPECT_EQ(driver.Alerts().DescribePending(),
              "Alert \"" + AppResources::NoticeTitleText() + "\" \"" + AppResources::RuleMessage03() + "\n" +
                  AppResources::RuleMessage08() + "\n" + AppResources::RuleMessage05() + "\n" +
                  AppResources::RuleMessage09() + "\n\" [" + AppResources::OkButtonText() + "] [" +
                  AppResources::CancelButtonText() + "]");
    driver.Press(AppResources::OkButtonText());
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(app->ModalStack().size(), 1u) << "the editor stays open";

    Fill(*editor.Model(), "Lease");
    // The same editor saves again after a refusal, so the refused attempt must leave neither the
    // command nor the busy state blocked.
    Save(editor);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Name, "Lease");
    EXPECT_FALSE(editor.Model()->Name()) << "an add clears its model";
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_FALSE(editor.IsBusy());
}

TEST_F(EditorViewModelTest, AnEditChangesTheCallersModelInPlaceAndStoresItOverItsRow) {
    // This record goes straight to the facade with only a name, past the editor's rules. The add
    // is not awaited; the call to Stored below completes it, and the row's key is then copied into
    // the model so that the edit finds it.
    auto record = std::make_shared<RecordT04>();
    record->Name = "Lease";
    (void)facade.AddAsync(record);
    auto row = std::make_shared<RecordT04Model>();
    Fill(*row, "Lease");
    row->SetId(Stored().at(0)->Id);
    auto pushed = std::make_shared<platform::forms::ContentPage>();
    (void)Navigation().PushAsync(pushed);

    // Shown on the stack, not modally: the pushed page makes the stack two deep, and closing has
    // to bring it back to one.
    SampleEditor editor(pushed->Navigation(), facade, 1, row, EditorPresentation::Stack);
    EXPECT_EQ(editor.Title(), "Edit");
    EXPECT_EQ(editor.Model(), row);
    editor.Model()->SetName(std::string("Loan"));
    EXPECT_EQ(row->Name(), "Loan") << "the list's row shows the change before the save";
    Save(editor);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Name, "Loan");
    EXPECT_EQ(row->Name(), "Loan") << "an update keeps the caller's values";
    EXPECT_EQ(Navigation().NavigationStack().size(), 1u) << "closed with PopAsync";
}

// The mode decides whose model is edited. An add works on a model of its own and leaves the passed
// one untouched, while an edit takes the passed model and makes one only when it gets null.
TEST_F(EditorViewModelTest, EditModeWithoutAModelEditsANewOneAndAModelPassedForAnAddIsNotTaken) {
    auto passed = std::make_shared<RecordT04Model>();
    SampleEditor adding(Navigation(), facade, 0, passed, EditorPresentation::Stack);
    SampleEditor editing(Navigation(), facade, 1, nullptr, EditorPresentation::Stack);
    EXPECT_NE(adding.Model(), passed);
    ASSERT_TRUE(editing.Model());
    EXPECT_EQ(editing.EditorMode(), 1);
}

TEST_F(EditorViewModelTest, AFailedWriteIsShownAndTheEditorStaysOpenWithItsForm) {
    auto feedback = std::make_shared<testsupport::FakeFeedbackService>();
    platform::core::DependencyService::Register<IFeedbackService>(feedback);
    auto sheet = ShowSheet();
    SampleEditor editor(sheet->Navigation(), facade, 0, nullptr, EditorPresentation::Sheet);
    // The service is gone again before the first save, yet two signals are counted at the end. The
    // editor must therefore fetch it while it is constructed and keep it.
    platform::core::DependencyService::Unregister<IFeedbackService>();
    Fill(*editor.Model(), "Lease");
    facade.fail = true;

    Save(editor);
    EXPECT_EQ(driver.Alerts().DescribePending(),
              "Alert \"" + AppResources::ErrorTitleText() + "\" \"" + AppResources::OperationFailedText() +
                  "\ndatabase is locked\" [" + AppResources::OkButtonText() + "] [" +
                  AppResources::CancelButtonText() + "]");
    driver.Press(AppResources::OkButtonText());
    EXPECT_FALSE(editor.IsBusy());
    EXPECT_EQ(app->ModalStack().size(), 1u);
    EXPECT_EQ(editor.Model()->Name(), "Lease") << "the form keeps what the owner entered";
    facade.fail = false;
    EXPECT_TRUE(Stored().empty());

    // The form is saved again as it stands, without being refilled, and exactly one row results:
    // the failed attempt left nothing behind.
    Save(editor);
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_EQ(feedback->notified, 2) << "one signal before each write";
}

// A model whose one rule fails without a readable message.
class SilentRuleModel final : public RecordT04Model {
public:
    // The override does not call the base, so the model's normal rules add no messages of their
    // own. The single error has a text of two spaces, which is present but blank, so a check for
    // an empty message string would miss the failure.
    void Validate() override { AddError(std::make_shared<ValidationError>("  "), "Name"); }
};

TEST_F(EditorViewModelTest, ARuleFailingWithoutAMessageStillKeepsTheEditorOpen) {
    auto sheet = ShowSheet();
    // Edit mode is needed here: an add would replace the passed model with a new one, and the
    // silent rule would never run.
    SampleEditor editor(sheet->Navigation(), facade, 1, std::make_shared<SilentRuleModel>(), EditorPresentation::Sheet);
    Save(editor);
    EXPECT_TRUE(driver.Alerts().HasPending());
    driver.Press(AppResources::OkButtonText());
    EXPECT_EQ(app->ModalStack().size(), 1u) << "nothing was written, so the editor must not close as if it were";
}

TEST_F(EditorViewModelTest, BindingsReachTheTitleTheCommandAndTheModelsProperties) {
    SampleEditor editor(Navigation(), facade, 0, nullptr, EditorPresentation::Stack);
    auto title = std::make_shared<platform::forms::Label>();
    auto name = std::make_shared<platform::forms::Entry>();
    auto save = std::make_shared<platform::forms::Button>();
    title->SetBinding(platform::forms::Label::TextProperty, "Title");
    name->SetBinding(platform::forms::Entry::TextProperty, "Model.Name");
    save->SetBinding(platform::forms::Button::CommandProperty, "SaveCommand");
    // The page owns its view model; the box here only lends it to the views.
    const std::shared_ptr<SampleEditor> boxed(std::shared_ptr<void>(), &editor);
    // The box is an aliasing pointer without an owner, so dropping a binding context does not
    // delete the editor, which lives on the stack. The editor is declared before the views and so
    // is destroyed after them.
    for (auto* view : std::initializer_list<platform::forms::View*>{title.get(), name.get(), save.get()})
        view->SetBindingContext(platform::forms::Value(std::static_pointer_cast<EditorViewModel<RecordT04Model>>(boxed)));
    EXPECT_EQ(title->Text(), "Add");
    // The binding works in both directions: text set on the entry travels along the path
    // "Model.Name" into the model.
    name->SetText("Lease");
    EXPECT_EQ(editor.Model()->Name(), "Lease");
    EXPECT_EQ(save->Command(), editor.SaveCommand());
}

} // namespace
} // namespace kelo
