/*
 * Declares the supporting document facade, which takes and lists documents as models but hands out
 * the stored record for a lookup by id.
 */
#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/ISupportingDocumentFacade.h"

namespace kelo {

// The data facade of the supporting documents, over SupportingDocumentStore.
class SupportingDocumentFacade : public DataFacadeBase, public ISupportingDocumentFacade {
public:
    platform::async::Task<int> AddAsync(ModelPtr model) override;
    // Takes the same model as AddAsync but goes to a separate store operation, so the choice
    // between the two is the caller's.
    platform::async::Task<int> AddWithoutUploadAsync(ModelPtr model) override;
    platform::async::Task<int> UpdateAndSaveAsync(ModelPtr model) override;
    platform::async::Task<> LinkToMaintenanceAsync(Guid maintenanceId, std::vector<Guid> documentIds) override;
    platform::async::Task<int> DeleteAsync(ModelPtr model) override;
    // The record comes without the date text and file name that DocumentModels sets on list
    // entries.
    platform::async::Task<std::shared_ptr<SupportingDocument>> GetByIdAsync(Guid id) override;
    platform::async::Task<ModelList> GetByTextAsync(std::string text) override;
    platform::async::Task<ModelList> GetByMaintenanceAsync(Guid maintenanceId) override;
    platform::async::Task<std::vector<std::string>> DeleteUnlinkedBeforeAsync(DateTime before) override;
};

} // namespace kelo
