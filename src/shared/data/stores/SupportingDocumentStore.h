#pragma once

#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/SyncedStore.h"

#include <string>
#include <vector>

namespace kelo {

// The data store of the supporting documents. Its writes take the bindable
// model and store a new record built from it, with two fresh clock readings
// in its dates (the change stamp of the kind is a date-time). A document
// reaches the cloud only while it belongs to a maintenance entry, and its
// upload runs on in the background without the caller waiting for it.
class SupportingDocumentStore final : public SyncedStore<SupportingDocument> {
public:
    using ModelPtr = std::shared_ptr<SupportingDocumentModel>;

    explicit SupportingDocumentStore(UnitOfWork& unitOfWork);

    // Stores a new row (with a new key) made from the model, which is left
    // as it is; uploads it when it belongs to a maintenance entry. Yields the
    // rows the save wrote.
    platform::async::Task<int> AddAsync(ModelPtr model);
    // As AddAsync, never uploading.
    platform::async::Task<int> AddWithoutUploadAsync(ModelPtr model);
    // Writes the model over the row with its key; uploads as AddAsync.
    platform::async::Task<int> UpdateAndSaveAsync(ModelPtr model);
    // Attaches each document, in list order, to the maintenance entry and
    // uploads each one that a row had; a key that no row has is skipped.
    platform::async::Task<> LinkToMaintenanceAsync(Guid maintenanceId, std::vector<Guid> documentIds);
    // Yields the rows deleted; the cloud's copy goes only when a row went.
    platform::async::Task<int> DeleteAsync(ModelPtr model);

    // Null when no row has the key; without related rows.
    platform::async::Task<RecordPtr> GetByIdAsync(Guid id);
    // The rows whose folder text (Text1) equals the text.
    platform::async::Task<RecordList> GetByTextAsync(std::string text);
    // Deletes the documents of new entries never stored, stamped before the
    // time (they were never uploaded); yields the folders no row uses any more.
    platform::async::Task<std::vector<std::string>> DeleteUnlinkedBeforeAsync(DateTime before);
    // With each row's Maintenance.
    platform::async::Task<RecordList> GetByMaintenanceAsync(Guid maintenanceId);

    // With the cloud switch on, starts the background upload of the row and
    // returns without waiting for it.
    platform::async::Task<> UploadToCloudAsync(RecordPtr record);

    // The first text as stored: without surrounding white space.
    static std::optional<std::string> CleanText(const std::optional<std::string>& text);

private:
    static RecordPtr NewRecord(const SupportingDocumentModel& model);
    static bool BelongsToMaintenance(const SupportingDocumentModel& model);
    platform::async::Task<int> AddAndSaveAsync(RecordPtr record);
};

} // namespace kelo
