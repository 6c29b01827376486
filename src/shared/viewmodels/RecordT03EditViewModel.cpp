/*
 * Turns the contact form's model into a record and writes it through the facade, as a new row or
 * over the existing one. Both writes go through ToRecord, which trims the texts; only the update
 * passes the key along. The editor base class supplies the model and the field messages.
 */
#include "shared/viewmodels/RecordT03EditViewModel.h"

#include "platform/core/DependencyService.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/IStampedFacade.h"
#include "shared/services/ISystemSoundService.h"

#include <optional>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// Surrounding white space removed; no text stays no text.
std::optional<std::string> Trimmed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto first = text->find_first_not_of(" \t\r\n\f\v");
    // Text of white space alone becomes an empty string, which stays distinct from no text.
    if (first == std::string::npos) return std::string();
    const auto last = text->find_last_not_of(" \t\r\n\f\v");
    // With two blanks before "Ann" and one after, first is 2 and last is 4, so 4 - 2 + 1 = 3
    // characters are kept.
    return text->substr(first, last - first + 1);
}

} // namespace

RecordT03EditViewModel::RecordT03EditViewModel(platform::forms::INavigation& navigation,
                                               IStampedFacade<RecordT03>& facade, bool isEditMode,
                                               std::shared_ptr<RecordT03Model> record)
    : EditorViewModel(navigation, isEditMode ? 1 : 0, std::move(record), EditorPresentation::Sheet,
                      AppResources::RecordT03AddTitleText(), AppResources::RecordT03EditTitleText()),
      facade_(facade), soundService_(platform::core::DependencyService::TryGet<ISystemSoundService>()) {}

void RecordT03EditViewModel::SignalSave() {
    // Without a sound service the save is silent.
    if (soundService_) soundService_->PlaySound();
}

std::shared_ptr<RecordT03> RecordT03EditViewModel::ToRecord(bool withKey) const {
    const auto& model = *Model();
    auto record = std::make_shared<RecordT03>();
    // An add leaves both fields as RecordT03 makes them; an update needs the Id to reach its row
    // and carries the flag over unchanged.
    if (withKey) {
        record->Id = model.Id();
        record->RecordFlag = model.RecordFlag();
    }
    record->Name = Trimmed(model.Name());
    record->Detail1 = Trimmed(model.Detail1());
    record->Detail2 = Trimmed(model.Detail2());
    return record;
}

Task<> RecordT03EditViewModel::WriteNewRecordAsync() {
    auto adding = facade_.AddAsync(ToRecord(false));
    (void)co_await adding;
}

Task<> RecordT03EditViewModel::WriteChangedRecordAsync() {
    auto updating = facade_.UpdateAndSaveAsync(ToRecord(true));
    (void)co_await updating;
}

// Messages are looked up by the field's name as text, so the compiler does not notice when a field
// is renamed.
std::string RecordT03EditViewModel::NameMessage() const { return FieldMessage("Name"); }
std::string RecordT03EditViewModel::ContactMessage() const { return FieldMessage("Detail1"); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT03EditViewModel, EditorViewModel, KELO_RECORD_T03_EDIT_MEMBERS)

} // namespace kelo
