#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"
#include "shared/data/models/SupportingDocumentModel.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo {

// The supporting documents as the view models reach them. The writes take
// the bindable model and store a new record made from it, with a fresh
// change date. A document reaches the cloud only while it belongs to a
// maintenance entry, and its upload runs on in the background: the call
// completes before it. Every call runs on a database context of its own and
// faults with whatever failed.
class ISupportingDocumentFacade {
public:
    using ModelPtr = std::shared_ptr<SupportingDocumentModel>;
    using ModelList = std::vector<ModelPtr>;

    virtual ~ISupportingDocumentFacade() = default;

    // Stores a new row (with a new key) made from the model, which is left
    // as it is, and uploads it when it belongs to a maintenance entry and the
    // cloud switch is on. Yields the rows saved.
    virtual platform::async::Task<int> AddAsync(ModelPtr model) = 0;
    // As AddAsync, never uploading.
    virtual platform::async::Task<int> AddWithoutUploadAsync(ModelPtr model) = 0;
    // The write of an edited document: the model over the row with its key;
    // uploaded as AddAsync does. Yields the rows saved.
    virtual platform::async::Task<int> UpdateAndSaveAsync(ModelPtr model) = 0;
    // Attaches each document to the maintenance entry and uploads each one
    // attached while the cloud switch is on; a key that no row has is skipped.
    virtual platform::async::Task<> LinkToMaintenanceAsync(Guid maintenanceId, std::vector<Guid> documentIds) = 0;
    // Deletes the model's row and, when it went and the cloud switch is on,
    // the cloud's copy. Yields the rows deleted.
    virtual platform::async::Task<int> DeleteAsync(ModelPtr model) = 0;
    // The record itself (not a model); null when no row has the key.
    virtual platform::async::Task<std::shared_ptr<SupportingDocument>> GetByIdAsync(Guid id) = 0;
    // The documents of one folder (their Text1 equals the text), as models
    // with the date text of the platform's date display service.
    virtual platform::async::Task<ModelList> GetByTextAsync(std::string text) = 0;
    // The documents of the maintenance entry, as models as GetByTextAsync makes them.
    virtual platform::async::Task<ModelList> GetByMaintenanceAsync(Guid maintenanceId) = 0;
    // Deletes the rows of new entries never stored, stamped before the time;
    // yields the folders no row uses any more.
    virtual platform::async::Task<std::vector<std::string>> DeleteUnlinkedBeforeAsync(DateTime before) = 0;
};

} // namespace kelo
