/*
 * Lets one existing document be edited and written back through the facade. The base editor holds
 * the model and calls the write hooks; this class supplies the update and refuses the add. Both
 * hooks report trouble by throwing, so a save has either completed or left an exception in its
 * task.
 */
#include "shared/viewmodels/SupportingDocumentEditViewModel.h"

#include "platform/core/Errors.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/ISupportingDocumentFacade.h"

#include <utility>

namespace kelo {

using platform::async::Task;

SupportingDocumentEditViewModel::SupportingDocumentEditViewModel(std::shared_ptr<ISupportingDocumentFacade> facade,
                                                                 std::shared_ptr<SupportingDocumentModel> document,
                                                                 platform::forms::INavigation& navigation)
    : EditorViewModel(navigation, 1, std::move(document), EditorPresentation::Sheet,
                      AppResources::DocumentEditTitleText(), AppResources::DocumentEditTitleText()),
      facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

Task<> SupportingDocumentEditViewModel::WriteNewRecordAsync() {
    // The co_return after the throw makes this a coroutine, so the exception travels in the
    // returned task.
    throw platform::core::InvalidOperationException("Documents are added by their list's imports");
    co_return;
}

Task<> SupportingDocumentEditViewModel::WriteChangedRecordAsync() {
    auto updating = facade_->UpdateAndSaveAsync(Model());
    const int saved = co_await updating;
    // Zero means no row was updated, as when the document was deleted meanwhile; throwing keeps
    // that from passing as a save.
    if (saved == 0) throw platform::core::InvalidOperationException("The document is no longer stored");
}

std::string SupportingDocumentEditViewModel::NameMessage() const { return FieldMessage("Name"); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(SupportingDocumentEditViewModel, EditorViewModel<SupportingDocumentModel>, KELO_SUPPORTING_DOCUMENT_EDIT_MEMBERS)

} // namespace kelo
