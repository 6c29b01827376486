/*
 * Runs the shared save flow of the editors, while derived classes supply the model and the actual
 * writes. A save signals feedback, copies the choices into the model, validates it and writes only
 * if no error is found. The model's error state then carries the outcome back to SaveAsync, which
 * either closes the editor or shows the messages and leaves it open.
 */
#include "shared/viewmodels/EditorViewModel.h"

#include "platform/core/DependencyService.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/Page.h"
#include "shared/base/ValidatableModelBase.h"
#include "shared/services/IFeedbackService.h"
#include "shared/ui/DialogHelper.h"

namespace kelo {

using platform::async::Task;

namespace {

// Every error of every property, one message a line, in the model's order.
std::string JoinedMessages(const ValidatableModelBase& model) {
    std::string text;
    for (const auto& [name, errors] : model.Errors())
        for (const auto& error : errors) {
            text += error->Message();
            text += '\n';
        }
    return text;
}

} // namespace

EditorViewModelBase::EditorViewModelBase(platform::forms::INavigation& navigation, std::uint8_t editorMode,
                                         EditorPresentation presentation, std::string addTitle,
                                         std::string editTitle)
    : navigation_(navigation), presentation_(presentation) {
    editorMode_ = editorMode;
    // Mode 0 adds a record; every other value edits one, the same split SaveRecordAsync makes.
    SetTitle(editorMode == 0 ? std::move(addTitle) : std::move(editTitle));
    // May be null; SignalSave checks for that, so saving works without the service.
    feedbackService_ = platform::core::DependencyService::TryGet<IFeedbackService>();
}

const ViewModelBase::CommandPtr& EditorViewModelBase::SaveCommand() {
    return LazyCommand(saveCommand_, [this] { return SaveAsync(); }, "save");
}

// An exception from the write passes through here, so the editor neither closes nor shows the
// notice.
Task<> EditorViewModelBase::SaveAsync() {
    auto saving = SaveRecordAsync();
    co_await saving;
    // Close only when nothing stands against the model: a rule that failed
    // without a readable message skipped the write just the same, and the
    // editor must not close as if the record were stored.
    if (!EditedModel().HasErrors()) {
        auto closing = CloseAsync();
        co_await closing;
        co_return;
    }
    // The notice text is empty if the model has errors but none with a message.
    auto shown = DialogHelper::ShowNoticeAsync(JoinedMessages(EditedModel()));
    co_await shown;
}

void EditorViewModelBase::SignalSave() {
    if (feedbackService_) feedbackService_->Notify();
}

Task<> EditorViewModelBase::SaveRecordAsync() {
    // The signal comes before validation, so a rejected save gives it too.
    SignalSave();
    if (editorMode_ != 0) {
        auto updating = UpdateRecordAsync();
        co_await updating;
    } else {
        auto adding = AddRecordAsync();
        co_await adding;
    }
}

Task<> EditorViewModelBase::AddRecordAsync() {
    // Validation comes before the busy scope, which therefore covers only the write and the
    // clearing.
    if (HasValidationErrors()) co_return;
    BusyScope busy(*this);
    auto writing = WriteNewRecordAsync();
    co_await writing;
    // Reached only after the write has finished without throwing, so a failed add keeps the input.
    // SaveAsync checks the model for errors after this, so the cleared model must hold none for
    // the editor to close.
    ClearModel();
}

Task<> EditorViewModelBase::UpdateRecordAsync() {
    if (HasValidationErrors()) co_return;
    BusyScope busy(*this);
    auto writing = WriteChangedRecordAsync();
    co_await writing;
}

// Does more than ask: it changes the model and raises a notification. The choices must be copied
// first, or the rules would judge old values, and the notification comes after Validate so that
// whoever rereads FieldMessage gets the new errors.
bool EditorViewModelBase::HasValidationErrors() {
    CopyChoicesIntoModel();
    auto& model = EditedModel();
    model.Validate();
    OnPropertyChanged("");
    return model.HasErrors();
}

// Newlines stand only between messages: two errors A and B give A, newline, B. A property without
// errors gives an empty string.
std::string EditorViewModelBase::FieldMessage(std::string_view modelProperty) const {
    std::string text;
    if (const auto* errors = EditedModel().Errors().Find(modelProperty))
        for (const auto& error : *errors) {
            if (!text.empty()) text += '\n';
            text += error->Message();
        }
    return text;
}

// The pop has to match how the editor was shown, since modal pages and ordinary pages are on
// separate stacks.
Task<> EditorViewModelBase::CloseAsync() {
    if (presentation_ == EditorPresentation::Sheet) {
        auto closing = navigation_.PopModalAsync();
        (void)co_await closing;
    } else {
        auto closing = navigation_.PopAsync();
        (void)co_await closing;
    }
}

const platform::forms::MemberTable<EditorViewModelBase>& EditorViewModelBase::BindableMembers() {
    // Built once on first use and shared by all instances; it holds member pointers, not values of
    // one editor.
    static const auto members = platform::forms::MemberTable<EditorViewModelBase>()
                                    .Include(ViewModelBase::BindableMembers())
                                    .Property("Title", &EditorViewModelBase::Title, &EditorViewModelBase::SetTitle)
                                    .ReadOnly("SaveCommand", &EditorViewModelBase::SaveCommand);
    return members;
}

} // namespace kelo
