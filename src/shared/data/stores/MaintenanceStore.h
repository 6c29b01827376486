#pragma once

#include "shared/data/access/QueryFilter.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/stores/StampedStore.h"
#include "shared/data/stores/SupportingDocumentStore.h"

#include <vector>

namespace kelo {

// The data store of the maintenance entries. An entry owns one expense, its
// Expense navigation, which every write needs: the add and the full update
// write both rows with one stamp, the upload sends both, the delete removes
// both (and the entry's supporting documents).
class MaintenanceStore final : public StampedStore<Maintenance> {
public:
    explicit MaintenanceStore(UnitOfWork& unitOfWork);

    // Adds the entry with its expense and attaches the listed supporting
    // documents to it, all in one transaction (a key that no document has
    // is skipped); once committed, uploads the entry, its expense and then
    // each attached document. Yields the rows the entry's save wrote.
    platform::async::Task<int> AddAsync(RecordPtr record, std::vector<Guid> documentIds);
    // Deletes the entry with its expense and documents; when rows went, the
    // cloud's records of the entry and of its expense go too.
    platform::async::Task<int> DeleteByIdAsync(Guid id, Guid expenseId);
    platform::async::Task<> DeleteFromCloudAsync(Guid id, Guid expenseId);
    // The table's parameterless command; no stamp, no save, no upload.
    platform::async::Task<int> RunTableCommandAsync();

    // Null when no row has the key; without related rows.
    platform::async::Task<std::shared_ptr<Maintenance>> GetByIdAsync(Guid id);
    // With Vehicle, Shop, Expense and Documents.
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Maintenance>& filter);
    // With Vehicle, Shop and Expense.
    platform::async::Task<RecordList> GetByVehicleAndDateAsync(Guid vehicleId, DateTime date, bool flag);
    platform::async::Task<RecordList> GetByVehicleAsync(Guid vehicleId, bool flag);
    // One entry per calendar year among the vehicle's entries whose
    // RecordFlag is false.
    platform::async::Task<RecordList> GetOnePerYearAsync(Guid vehicleId);

protected:
    void CheckWritable(const Maintenance& record) const override;
    // The entry and its expense carry the same stamp.
    void StampForSave(Maintenance& record, const std::string& stamp) const override;
    // The expense is written with the entry: its amount and date are edited
    // on the entry's page.
    platform::async::Task<> MarkModifiedAsync(RecordPtr record) override;
    // The entry's model, then its expense's, one after the other.
    platform::async::Task<> SendToCloudAsync(RecordPtr record, ChangeKind changeKind) override;

private:
    platform::async::Task<> UploadPairAsync(std::shared_ptr<MaintenanceModel> maintenance,
                                            std::shared_ptr<ExpenseModel> expense);

    std::shared_ptr<IExpenseCloudService> expenseCloud_;
    // Attached documents go up by the document store's rules, in this unit of work.
    SupportingDocumentStore documents_;
};

} // namespace kelo
