#include "shared/data/access/SupportingDocumentRepository.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "shared/app/ConfinedPath.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/RecordKind.h"

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;
using platform::orm::Col;

// The file goes where the document pages look for it: the document's
// folder below the documents root.
std::vector<merge::FileCopy> RecordKind<SupportingDocument>::Files(const merge::Incoming<RecordKind>& entry,
                                                         merge::FileCase) {
    const Model& model = *entry.source;
    if (!HasText(model.FileSourcePath()) || !HasText(model.Detail6())) return {};
    return {{*model.FileSourcePath(), model.Text1().value_or(std::string()), std::string(), *model.Detail6()}};
}

SupportingDocumentRepository::SupportingDocumentRepository(AppDbContext& context) : RecordRepository(context) {}

Task<SupportingDocumentRepository::DocumentList> SupportingDocumentRepository::GetByFolderAsync(std::string folder) {
    co_return co_await Records().Where(Col<&SupportingDocument::Text1>() == folder).ToListAsync();
}

Task<SupportingDocumentRepository::DocumentList> SupportingDocumentRepository::GetUnlinkedBeforeAsync(DateTime before) {
    auto query = Records().Where((Col<&SupportingDocument::MaintenanceId>().IsNull() ||
                                  Col<&SupportingDocument::MaintenanceId>() == Guid()) &&
                                 Col<&SupportingDocument::ChangeStamp>() < before);
    co_return co_await query.AsNoTracking().ToListAsync();
}

Task<SupportingDocumentRepository::DocumentList>
SupportingDocumentRepository::GetByMaintenanceAsync(Guid maintenanceId) {
    auto query = Records().Where(Col<&SupportingDocument::MaintenanceId>() == maintenanceId);
    query.Include<&SupportingDocument::Maintenance>();
    co_return co_await query.ToListAsync();
}

Task<std::shared_ptr<SupportingDocument>> SupportingDocumentRepository::AssignMaintenanceAsync(Guid maintenanceId,
                                                                                              Guid documentId) {
    static const std::string command = "UPDATE \"SupportingDocument\" SET \"MaintenanceId\" = @p0 WHERE \"Id\" = @p1";
    std::vector<platform::orm::Value> values{maintenanceId, documentId};
    const int written = co_await Context().Database().ExecuteSqlRawAsync(command, std::move(values));
    if (written == 0) co_return nullptr;
    auto document = co_await Records().Where(Col<&SupportingDocument::Id>() == documentId).FirstOrDefaultAsync();
    // A copy this context already tracked does not know of the command.
    if (document) document->MaintenanceId = maintenanceId;
    co_return document;
}

Task<int> SupportingDocumentRepository::DeleteAsync(std::shared_ptr<SupportingDocumentModel> model) {
    if (!model) throw platform::core::ArgumentNullException("model");
    co_return co_await DeleteByIdAsync(model->Id());
}

Task<MergeResult<SupportingDocumentModel>>
SupportingDocumentRepository::MergeIncomingAsync(ModelList incoming, std::vector<Guid> unreadable) {
    // A file needs both names; a present one is checked with the record.
    merge::FileHooks files{[](const merge::FileCopy& copy) { ConfinedPath::CheckName(copy.folder, "folder"); },
                           [] {
                               // Fetched afresh for each merge, and only when it has a file to store.
                               auto storage = DependencyService::Get<IFileStorageService>();
                               return merge::FileStore([storage](const merge::FileCopy& copy) {
                                   if (!storage->StoreDocumentFile(copy.sourcePath, copy.folder, copy.fileName))
                                       platform::core::Log::Warning("SupportingDocument merge: the file " +
                                                                    copy.fileName + " of " + copy.folder +
                                                                    " could not be stored");
                               });
                           }};
    co_return co_await merge::MergeDateStamped<RecordKind<SupportingDocument>>(
        Context(), std::move(incoming), std::move(unreadable), &RecordKind<SupportingDocument>::Files, std::move(files));
}

} // namespace kelo
