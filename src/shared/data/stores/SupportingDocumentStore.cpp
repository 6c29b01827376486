/*
 * Turns document models into fresh rows, saves them, and uploads those that belong to a
 * maintenance entry. Adds and updates both build their row through NewRecord, save, and call
 * UploadToCloudAsync only if the save wrote something. That upload is started and left running, so
 * a store call can finish before the cloud has the document. Clearing out old unlinked documents
 * also reports which folders no longer have rows.
 */
#include "shared/data/stores/SupportingDocumentStore.h"

#include "platform/async/FireAndForget.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/models/RowModels.h"

#include <algorithm>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::ArgumentNullException;

SupportingDocumentStore::SupportingDocumentStore(UnitOfWork& unitOfWork)
    : SyncedStore(unitOfWork) {}

// Trims blanks at both ends and keeps absent text apart from blank text: no value stays no value,
// while a text of blanks alone becomes an empty string. For two spaces, "Bill" and a newline,
// first is 2 and last is 5, so four characters from position 2 are kept.
std::optional<std::string> SupportingDocumentStore::CleanText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    constexpr const char* blanks = " \t\r\n\f\v";
    const auto first = text->find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    const auto last = text->find_last_not_of(blanks);
    return text->substr(first, last - first + 1);
}

// Leaves the key unset, which an add relies on; an update has to fill it in afterwards.
SupportingDocumentStore::RecordPtr SupportingDocumentStore::NewRecord(const SupportingDocumentModel& model) {
    auto record = std::make_shared<SupportingDocument>();
    record->Name = CleanText(model.Name());
    record->Text1 = model.Text1();
    record->Detail6 = model.Detail6();
    record->Detail7 = model.Detail7();
    // The empty key stands for no maintenance entry; stored as such, the
    // reference to the maintenance table would refuse the row.
    if (BelongsToMaintenance(model)) record->MaintenanceId = model.MaintenanceId();
    // Two readings, document date first; the model's own dates are not kept.
    record->Date = platform::core::Clock::Now();
    record->ChangeStamp = CurrentChangeDate();
    return record;
}

// True only for a key that is both present and not the empty Guid. It decides what NewRecord
// stores as well as whether an add or update uploads, so the two stay in step.
bool SupportingDocumentStore::BelongsToMaintenance(const SupportingDocumentModel& model) {
    const auto& maintenanceId = model.MaintenanceId();
    return maintenanceId && *maintenanceId != Guid();
}

Task<int> SupportingDocumentStore::AddAndSaveAsync(RecordPtr record) {
    // The empty key lets the add give the row a new one.
    co_await Repository().AddAsync(record);
    co_return co_await Work().SaveAsync();
}

Task<int> SupportingDocumentStore::AddAsync(ModelPtr model) {
    if (!model) throw ArgumentNullException("model");
    auto record = NewRecord(*model);
    const int count = co_await AddAndSaveAsync(record);
    // The upload takes the same record object that was added, not the model, because the new key
    // is on the record.
    if (count > 0 && BelongsToMaintenance(*model)) co_await UploadToCloudAsync(record);
    co_return count;
}

// Same row and save as AddAsync, but the document stays local even when it has a maintenance
// entry.
Task<int> SupportingDocumentStore::AddWithoutUploadAsync(ModelPtr model) {
    if (!model) throw ArgumentNullException("model");
    co_return co_await AddAndSaveAsync(NewRecord(*model));
}

Task<int> SupportingDocumentStore::UpdateAndSaveAsync(ModelPtr model) {
    if (!model) throw ArgumentNullException("model");
    auto record = NewRecord(*model);
    // NewRecord gives no key, so the model's is set before Update; without it the update would not
    // address the stored row. Both dates are renewed too, as on an add.
    record->Id = model->Id();
    Repository().Update(record);
    const int count = co_await Work().SaveAsync();
    if (count > 0 && BelongsToMaintenance(*model)) co_await UploadToCloudAsync(record);
    co_return count;
}

Task<> SupportingDocumentStore::LinkToMaintenanceAsync(Guid maintenanceId, std::vector<Guid> documentIds) {
    for (const auto& documentId : documentIds) {
        // Documents are handled one after another. A null result means there is nothing to upload
        // for that key, and the loop goes on; an exception from the repository ends it, with the
        // earlier documents already assigned.
        auto document = co_await Repository().AssignMaintenanceAsync(maintenanceId, documentId);
        if (document) co_await UploadToCloudAsync(document);
    }
}

Task<int> SupportingDocumentStore::DeleteAsync(ModelPtr model) {
    if (!model) throw ArgumentNullException("model");
    const int count = co_await Repository().DeleteAsync(model);
    // Unlike the upload after an add, this does not depend on a maintenance entry; a deleted row
    // is enough.
    if (count > 0) co_await DeleteFromCloudAsync(model->Id());
    co_return count;
}

Task<SupportingDocumentStore::RecordPtr> SupportingDocumentStore::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<SupportingDocumentStore::RecordList> SupportingDocumentStore::GetByTextAsync(std::string text) {
    return Repository().GetByFolderAsync(std::move(text));
}

// Works in two passes: delete every unlinked document found, then ask which of their folders are
// empty. No cloud step follows. The result names the folders without rows; nothing here touches
// the folders themselves.
Task<std::vector<std::string>> SupportingDocumentStore::DeleteUnlinkedBeforeAsync(DateTime before) {
    auto reading = Repository().GetUnlinkedBeforeAsync(before);
    const auto documents = co_await reading;
    std::vector<std::string> folders;
    for (const auto& document : documents) {
        auto deleting = Repository().DeleteByIdAsync(document->Id);
        (void)co_await deleting;
        // A document without Text1 is deleted like the others but adds no folder, and a folder
        // shared by several documents is noted once.
        const std::string folder = document->Text1.value_or(std::string());
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    std::vector<std::string> unused;
    for (const auto& folder : folders) {
        // Asked only after all deletions, since a folder shared by two deleted documents would
        // still show a row after the first. If two rows in "a" and one in "b" are deleted and "b"
        // keeps another document, only "a" is returned.
        auto remaining = Repository().GetByFolderAsync(folder);
        const auto rows = co_await remaining;
        if (rows.empty()) unused.push_back(folder);
    }
    co_return unused;
}

Task<SupportingDocumentStore::RecordList> SupportingDocumentStore::GetByMaintenanceAsync(Guid maintenanceId) {
    return Repository().GetByMaintenanceAsync(maintenanceId);
}

Task<> SupportingDocumentStore::UploadToCloudAsync(RecordPtr record) {
    if (!record) throw ArgumentNullException("record");
    const bool on = co_await IsCloudSyncOnAsync();
    if (!on) co_return;
    // Every column; the model carries no change kind of the store's.
    auto model = ToModel(*record, ModelCode(ChangeKind::Added));
    // The step holds its own copies of the synchroniser pointer and the model, so it does not
    // reach back into this store. Its success means that the upload was started, not that it
    // finished; a missing synchroniser throws inside the step and is logged there.
    auto step = RunCloudStepAsync(Describe("upload", KindName(), record->Id), [cloud = Cloud(), model] {
        // The upload outlives this call; a failure of it is logged where it
        // happens, and the next full synchronisation uploads what is missing.
        auto upload = Require(cloud, KindName()).BeginBackgroundTask({model});
        platform::async::FireAndForget(std::move(upload), "background upload of a supporting document");
        return Task<>::CompletedTask();
    });
    co_await step;
}

} // namespace kelo
