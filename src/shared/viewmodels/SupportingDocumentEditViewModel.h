#pragma once

#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/viewmodels/EditorViewModel.h"

#include <memory>

namespace kelo {

class ISupportingDocumentFacade;

// The sheet that renames one document of a maintenance entry: the list's own
// row model, edited in place. There is no add (the list's imports make
// documents); a save checks the name and writes it, and a failed write keeps
// the sheet open and is shown, as every editor's.
#define KELO_SUPPORTING_DOCUMENT_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    DERIVED(std::string, NameMessage)

class SupportingDocumentEditViewModel final : public EditorViewModel<SupportingDocumentModel> {
public:
    SupportingDocumentEditViewModel(std::shared_ptr<ISupportingDocumentFacade> facade,
                                    std::shared_ptr<SupportingDocumentModel> document,
                                    platform::forms::INavigation& navigation);

    KELO_VIEW_MODEL(SupportingDocumentEditViewModel, EditorViewModel<SupportingDocumentModel>,
                    KELO_SUPPORTING_DOCUMENT_EDIT_MEMBERS)

protected:
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    // The document stays as saved: the list shows it.
    void ClearModel() override {}

private:
    std::shared_ptr<ISupportingDocumentFacade> facade_;
};

} // namespace kelo
