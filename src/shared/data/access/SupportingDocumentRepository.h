#pragma once

#include "shared/data/access/RecordMerge.h"
#include "shared/data/access/RecordRepository.h"
#include "shared/data/models/SupportingDocumentModel.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo {

// The supporting documents of the maintenance entries. A row names one
// stored file: Detail6 in the folder Text1 (a maintenance key as text) below
// the documents root, and may belong to a maintenance (MaintenanceId).
// ChangeStamp is a date-time here.
class SupportingDocumentRepository : public RecordRepository<SupportingDocument> {
public:
    using DocumentList = std::vector<std::shared_ptr<SupportingDocument>>;
    using ModelList = std::vector<std::shared_ptr<SupportingDocumentModel>>;

    explicit SupportingDocumentRepository(AppDbContext& context);

    using RecordRepository::GetByIdAsync;
    // The rows whose folder (Text1) equals the text.
    platform::async::Task<DocumentList> GetByFolderAsync(std::string folder);
    // The rows of the maintenance, each with its Maintenance; rows without a
    // maintenance never match.
    platform::async::Task<DocumentList> GetByMaintenanceAsync(Guid maintenanceId);
    // The rows of no maintenance last stamped before the time: documents of
    // a new entry that was never stored.
    platform::async::Task<DocumentList> GetUnlinkedBeforeAsync(DateTime before);
    using RecordRepository::AddAsync;
    using RecordRepository::DeleteByIdAsync;
    using RecordRepository::Update;
    // Attaches the document to the maintenance at once, then reads the row
    // back; null, without reading, when no row has the document key.
    platform::async::Task<std::shared_ptr<SupportingDocument>> AssignMaintenanceAsync(Guid maintenanceId,
                                                                                     Guid documentId);
    // Deletes the row with the model's key at once; yields the rows deleted.
    platform::async::Task<int> DeleteAsync(std::shared_ptr<SupportingDocumentModel> model);
    // The date-time variant of RecordMerge.h, with the document's maintenance
    // as the row it refers to (a document without one is left out), and the
    // file of every added or overwritten row stored from the model's
    // FileSourcePath into its folder below the documents root.
    platform::async::Task<MergeResult<SupportingDocumentModel>> MergeIncomingAsync(ModelList incoming, std::vector<Guid> unreadable = {});
};

} // namespace kelo
