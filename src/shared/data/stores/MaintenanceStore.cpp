#include "shared/data/stores/MaintenanceStore.h"

#include "platform/core/Errors.h"
#include "platform/orm/TransactionScope.h"
#include "shared/data/models/RowModels.h"
#include "shared/data/stores/ExpenseStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

MaintenanceStore::MaintenanceStore(UnitOfWork& unitOfWork)
    : StampedStore(unitOfWork), expenseCloud_(GetCloudService<Expense>()),
      documents_(unitOfWork) {}

Task<int> MaintenanceStore::AddAsync(RecordPtr record, std::vector<Guid> documentIds) {
    int count = 0;
    SupportingDocumentStore::RecordList attached;
    {
        // The documents refer to the entry, so they are attached after its
        // save, and the entry stands only with them.
        platform::orm::TransactionScope scope(Work().Context().GetConnection());
        count = co_await SaveNewAsync(record);
        if (count > 0) {
            for (const auto& documentId : documentIds) {
                auto document =
                    co_await Work().Repository<SupportingDocument>().AssignMaintenanceAsync(record->Id, documentId);
                if (document) attached.push_back(std::move(document));
            }
        }
        scope.Complete();
    }
    if (count == 0) co_return count;
    co_await UploadToCloudAsync(record, ChangeKind::Added);
    // A document goes up only after its entry: the cloud keeps it below the entry's record.
    for (auto& document : attached) co_await documents_.UploadToCloudAsync(std::move(document));
    co_return count;
}

Task<int> MaintenanceStore::DeleteByIdAsync(Guid id, Guid expenseId) {
    const int count = co_await Repository().DeleteWithDependentsAsync(id);
    if (count > 0) co_await DeleteFromCloudAsync(id, expenseId);
    co_return count;
}

Task<> MaintenanceStore::DeleteFromCloudAsync(Guid id, Guid expenseId) { return DeleteInCloudAsync(id, expenseId); }

Task<int> MaintenanceStore::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

Task<std::shared_ptr<Maintenance>> MaintenanceStore::GetByIdAsync(Guid id) {
    return Repository().GetByIdAsync(id);
}

Task<MaintenanceStore::RecordList> MaintenanceStore::GetFilteredAsync(const QueryFilter<Maintenance>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<MaintenanceStore::RecordList> MaintenanceStore::GetByVehicleAndDateAsync(Guid vehicleId, DateTime date,
                                                                              bool flag) {
    return Repository().GetByVehicleAndDateAsync(vehicleId, date, flag);
}

Task<MaintenanceStore::RecordList> MaintenanceStore::GetByVehicleAsync(Guid vehicleId, bool flag) {
    return Repository().GetByVehicleAsync(vehicleId, flag);
}

Task<MaintenanceStore::RecordList> MaintenanceStore::GetOnePerYearAsync(Guid vehicleId) {
    return Repository().GetYearEntriesByVehicleAsync(vehicleId);
}

void MaintenanceStore::CheckWritable(const Maintenance& record) const {
    if (!record.Expense) throw platform::core::ArgumentException("The maintenance entry carries no expense", "record");
}

void MaintenanceStore::StampForSave(Maintenance& record, const std::string& stamp) const {
    record.ChangeStamp = stamp;
    record.Expense->ChangeStamp = stamp;
}

Task<> MaintenanceStore::MarkModifiedAsync(RecordPtr record) {
    Repository().Update(record);
    auto& expenses = Work().Repository<Expense>();
    // An entry whose expense went missing (a synchronisation left it out)
    // gets it again with this save; an update would write nothing. An entry
    // deleted meanwhile gets none: the save then writes nothing at all.
    auto checkingExpense = expenses.ExistsAsync(record->Expense->Id);
    const bool expenseStored = co_await checkingExpense;
    auto checkingEntry = Repository().ExistsAsync(record->Id);
    const bool entryStored = co_await checkingEntry;
    if (expenseStored || !entryStored) {
        expenses.Update(record->Expense);
    } else {
        auto adding = expenses.AddAsync(record->Expense);
        co_await adding;
    }
}

Task<> MaintenanceStore::SendToCloudAsync(RecordPtr record, ChangeKind changeKind) {
    auto maintenance = ToModel(*record, ModelCode(changeKind));
    auto expense = ToModel(*record->Expense, ModelCode(changeKind));
    // The expense of an entry always goes to the cloud as the entry's own.
    expense->SetFlag1(true);
    auto step = RunCloudStepAsync(Describe("upload", KindName(), record->Id),
                                  [this, maintenance, expense] { return UploadPairAsync(maintenance, expense); });
    co_await step;
}

Task<> MaintenanceStore::UploadPairAsync(std::shared_ptr<MaintenanceModel> maintenance,
                                         std::shared_ptr<ExpenseModel> expense) {
    co_await Require(Cloud(), KindName()).UploadAsync(maintenance);
    co_await Require(expenseCloud_, "Expense").UploadAsync(expense);
}

} // namespace kelo
