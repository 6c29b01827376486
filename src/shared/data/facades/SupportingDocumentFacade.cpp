/*
 * Runs the supporting document operations on a SupportingDocumentStore and prepares the models for
 * the document lists. Writes take a model and pass it on unchanged, and the lookup by id returns
 * the record itself. The two list queries, by text and by maintenance, share DocumentModels, so
 * their entries are filled in the same way.
 */
#include "shared/data/facades/SupportingDocumentFacade.h"

#include "platform/core/DependencyService.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/models/RowModels.h"
#include "shared/data/stores/SupportingDocumentStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

namespace {


// The models of the document lists, in the order of the records, each with
// the date text of its document date and the file name shown. The lists
// show only that text: the model's own Date stays unset.
ISupportingDocumentFacade::ModelList DocumentModels(const SupportingDocumentStore::RecordList& records) {
    // Fetched once for the whole list, before the loop, and so also when there are no records.
    auto dates = platform::core::DependencyService::Get<IDateDisplayService>();
    ISupportingDocumentFacade::ModelList models;
    models.reserve(records.size());
    for (const auto& record : records) {
        auto model = ToModel(*record, 0);
        // Must come after ToModel, as it replaces whatever date the conversion set with a default
        // one.
        model->SetDate(DateTime());
        model->SetExtra7(record->Detail6);
        // The text is made from the record's date, since the model's own has just been reset.
        model->SetSummaryText(dates->GetDateText(record->Date, IDateDisplayService::DocumentDate));
        // The model is handed over to the list here and must not be used afterwards.
        models.push_back(std::move(model));
    }
    return models;
}

} // namespace

Task<int> SupportingDocumentFacade::AddAsync(ModelPtr model) {
    return Run<SupportingDocumentStore>(&SupportingDocumentStore::AddAsync, model);
}

Task<int> SupportingDocumentFacade::AddWithoutUploadAsync(ModelPtr model) {
    return Run<SupportingDocumentStore>(&SupportingDocumentStore::AddWithoutUploadAsync, model);
}

Task<int> SupportingDocumentFacade::UpdateAndSaveAsync(ModelPtr model) {
    return Run<SupportingDocumentStore>(&SupportingDocumentStore::UpdateAndSaveAsync, model);
}

// The result carries no count, unlike the add, update and delete calls; the caller only learns
// that the task ended or failed.
Task<> SupportingDocumentFacade::LinkToMaintenanceAsync(Guid maintenanceId, std::vector<Guid> documentIds) {
    return Run<SupportingDocumentStore>(&SupportingDocumentStore::LinkToMaintenanceAsync, maintenanceId, documentIds);
}

Task<int> SupportingDocumentFacade::DeleteAsync(ModelPtr model) {
    return Run<SupportingDocumentStore>(&SupportingDocumentStore::DeleteAsync, model);
}

Task<std::shared_ptr<SupportingDocument>> SupportingDocumentFacade::GetByIdAsync(Guid id) {
    return Run<SupportingDocumentStore>(&SupportingDocumentStore::GetByIdAsync, id);
}

Task<SupportingDocumentFacade::ModelList> SupportingDocumentFacade::GetByTextAsync(std::string text) {
    // The lambda holds its own copy of the text, so the parameter may end before the query does.
    return Run<SupportingDocumentStore>([text](SupportingDocumentStore& store) {
        return Converted(store.GetByTextAsync(text), &DocumentModels);
    });
}

Task<SupportingDocumentFacade::ModelList> SupportingDocumentFacade::GetByMaintenanceAsync(Guid maintenanceId) {
    return Run<SupportingDocumentStore>(
        [maintenanceId](SupportingDocumentStore& store) {
            // Converted applies DocumentModels to the whole list at once, which lets it look up
            // the date service a single time.
            return Converted(store.GetByMaintenanceAsync(maintenanceId), &DocumentModels);
        });
}

Task<std::vector<std::string>> SupportingDocumentFacade::DeleteUnlinkedBeforeAsync(DateTime before) {
    return Run<SupportingDocumentStore>(&SupportingDocumentStore::DeleteUnlinkedBeforeAsync, before);
}

} // namespace kelo
