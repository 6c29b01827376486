/*
 * Turns the sheet's form model into a store record and hands it to the facade, as an add or as an
 * update. Both write overrides go through ToRecord, which builds a fresh record at each call, so
 * the model itself is never given to the store. The two writes differ in that the add treats a
 * saved count of 0 as a failure and throws. The message getters read the last validation by field
 * name.
 */
#include "shared/viewmodels/RecordT04EditViewModel.h"

#include "platform/core/Errors.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IRecordT04Facade.h"
#include "shared/viewmodels/TrimmedText.h"

#include <utility>

namespace kelo {

using platform::async::Task;

RecordT04EditViewModel::RecordT04EditViewModel(platform::forms::INavigation& navigation,
                                               std::shared_ptr<IRecordT04Facade> facade, std::uint8_t editorMode,
                                               std::shared_ptr<RecordT04Model> model)
    : EditorViewModel(navigation, editorMode, std::move(model), EditorPresentation::Sheet,
                      AppResources::RecordT04AddTitleText(), AppResources::RecordT04EditTitleText()),
      facade_(std::move(facade)) {
    // Tests the member, not the parameter, which is empty once it has been moved from.
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

// The keys are plain text that must match the names the model's rules report under; the compiler
// does not notice a mismatch.
std::string RecordT04EditViewModel::NameMessage() const { return FieldMessage("Name"); }
std::string RecordT04EditViewModel::DetailMessage() const { return FieldMessage("Detail8"); }
std::string RecordT04EditViewModel::ContactMessage() const { return FieldMessage("Detail1"); }
std::string RecordT04EditViewModel::SubDetailMessage() const { return FieldMessage("Detail3"); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT04EditViewModel, EditorViewModel, KELO_RECORD_T04_EDIT_MEMBERS)

std::shared_ptr<RecordT04> RecordT04EditViewModel::ToRecord(bool update) const {
    const auto& model = *Model();
    auto record = std::make_shared<RecordT04>();
    if (update) {
        // A new record keeps the default key and flag, while an update needs the model's key to
        // reach its stored row.
        record->Id = model.Id();
        record->RecordFlag = model.RecordFlag();
    }
    // The record starts out blank, so a field not copied here would reach the facade with its
    // default value, on an update too.
    record->Name = TrimmedText(model.Name());
    record->Detail8 = TrimmedText(model.Detail8());
    record->Detail1 = TrimmedText(model.Detail1());
    record->Detail4 = TrimmedText(model.Detail4());
    record->Detail3 = TrimmedText(model.Detail3());
    record->Detail2 = TrimmedText(model.Detail2());
    return record;
}

Task<> RecordT04EditViewModel::WriteNewRecordAsync() {
    auto adding = facade_->AddAsync(ToRecord(false));
    const int saved = co_await adding;
    // The store keeps one provider per name and details and stores nothing
    // for a second one: the owner must hear that, not see the form close.
    if (saved == 0) throw platform::core::InvalidOperationException(AppResources::RecordT04DuplicateText());
}

Task<> RecordT04EditViewModel::WriteChangedRecordAsync() {
    auto updating = facade_->UpdateAndSaveAsync(ToRecord(true));
    (void)co_await updating;
}

} // namespace kelo
