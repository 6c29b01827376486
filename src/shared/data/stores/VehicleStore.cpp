#include "shared/data/stores/VehicleStore.h"

#include "platform/orm/TransactionScope.h"
#include "shared/data/access/VehicleRepository.h"
#include "shared/data/stores/ExpenseStore.h"
#include "shared/data/stores/MaintenanceStore.h"
#include "shared/data/stores/RecordT11Store.h"
#include "shared/data/stores/RecordT13Store.h"
#include "shared/data/stores/ScheduledServiceStore.h"
#include "shared/data/stores/SupportingDocumentStore.h"

#include <set>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::orm::Col;

namespace {

// The keys of the synchronised rows that a vehicle's delete takes with it.
struct VehicleDependents {
    std::vector<Guid> expenses; // those that no maintenance entry owns
    std::vector<std::pair<Guid, Guid>> maintenance; // each entry with its expense
    std::vector<Guid> documents, recordT11, recordT13, scheduled, media;
};

template <class R, auto Column>
Task<std::vector<Guid>> KeysWhere(AppDbContext& context, Guid id) {
    std::vector<Guid> keys;
    auto query = context.Set<R>().Where(Col<Column>() == id);
    for (const auto& row : co_await query.AsNoTracking().ToListAsync()) keys.push_back(row->Id);
    co_return keys;
}

Task<VehicleDependents> ReadDependentsAsync(AppDbContext& context, Guid id) {
    VehicleDependents found;
    const auto expenses = co_await KeysWhere<Expense, &Expense::VehicleId>(context, id);
    // An entry goes with its vehicle and with its expense.
    std::set<Guid> owned;
    std::set<Guid> entries;
    {
        auto query = context.Maintenance().Where(Col<&Maintenance::VehicleId>() == id ||
                                                 Col<&Maintenance::ExpenseId>().In(expenses));
        for (const auto& entry : co_await query.AsNoTracking().ToListAsync()) {
            found.maintenance.emplace_back(entry->Id, entry->ExpenseId);
            owned.insert(entry->ExpenseId);
            entries.insert(entry->Id);
        }
    }
    for (const auto& expense : expenses)
        if (!owned.contains(expense)) found.expenses.push_back(expense);
    if (!entries.empty()) {
        const std::vector<Guid> entryKeys(entries.begin(), entries.end());
        auto query = context.SupportingDocument().Where(Col<&SupportingDocument::MaintenanceId>().In(entryKeys));
        for (const auto& document : co_await query.AsNoTracking().ToListAsync()) found.documents.push_back(document->Id);
    }
    found.recordT11 = co_await KeysWhere<RecordT11, &RecordT11::VehicleId>(context, id);
    found.recordT13 = co_await KeysWhere<RecordT13, &RecordT13::VehicleId>(context, id);
    found.scheduled = co_await KeysWhere<ScheduledService, &ScheduledService::VehicleId>(context, id);
    found.media = co_await KeysWhere<RecordT16, &RecordT16::VehicleId>(context, id);
    co_return found;
}

template <class Store>
Task<> DeleteAllFromCloudAsync(Store& store, const std::vector<Guid>& keys) {
    for (const auto& key : keys) co_await store.DeleteFromCloudAsync(key);
}

} // namespace

VehicleStore::VehicleStore(UnitOfWork& unitOfWork)
    : StampedStore(unitOfWork), media_(unitOfWork) {}

Task<int> VehicleStore::DeleteByIdAsync(Guid id) {
    VehicleRepository::DeletedVehicle deleted;
    VehicleDependents dependents;
    {
        // What the delete takes is read in its transaction, so that nothing added meanwhile is missed.
        platform::orm::TransactionScope scope(Work().Context().GetConnection());
        dependents = co_await ReadDependentsAsync(Work().Context(), id);
        deleted = co_await Repository().DeleteRowsAsync(id);
        scope.Complete();
    }
    const int count = deleted.Count;
    if (count == 0) co_return count;
    // The files only now that the rows are gone for good.
    VehicleRepository::DeleteFilesOf(id, deleted);
    co_await DeleteFromCloudAsync(id);
    // Documents before their entries, entries before their expenses, as the rows went.
    SupportingDocumentStore documents(Work());
    co_await DeleteAllFromCloudAsync(documents, dependents.documents);
    MaintenanceStore maintenance(Work());
    for (const auto& [entry, expense] : dependents.maintenance) co_await maintenance.DeleteFromCloudAsync(entry, expense);
    ExpenseStore expenses(Work());
    co_await DeleteAllFromCloudAsync(expenses, dependents.expenses);
    RecordT11Store recordT11(Work());
    co_await DeleteAllFromCloudAsync(recordT11, dependents.recordT11);
    RecordT13Store recordT13(Work());
    co_await DeleteAllFromCloudAsync(recordT13, dependents.recordT13);
    ScheduledServiceStore scheduled(Work());
    co_await DeleteAllFromCloudAsync(scheduled, dependents.scheduled);
    co_await DeleteAllFromCloudAsync(media_, dependents.media);
    co_return count;
}

Task<VehicleStore::RecordPtr> VehicleStore::GetByIdAsync(Guid id) {
    return Repository().GetVehicleByIdAsync(id);
}

Task<VehicleStore::RecordList> VehicleStore::GetFilteredAsync(const QueryFilter<Vehicle>& filter) {
    return Repository().GetFilteredAsync(filter);
}

Task<std::vector<RecordCountItem>> VehicleStore::GetDependentCountsAsync(Guid id) {
    return Repository().GetDependentCountsAsync(id);
}

Task<int> VehicleStore::RunKeyedCommandAsync(Guid key) { return Repository().ExecuteKeyCommandAsync(key); }

Task<int> VehicleStore::RunTableCommandAsync() { return Repository().ExecuteTableCommandAsync(); }

Task<> VehicleStore::SetPrimaryAsync(Guid id) { return Repository().SetDefaultAsync(id); }

Task<int> VehicleStore::SetLinkedKeyAsync(Guid id, Guid linkedKey) {
    co_await Repository().SetReferenceKeyAsync(id, linkedKey);
    const int count = co_await Work().SaveAsync();
    if (count > 0) {
        // The vehicle as the save left it, with the stamp the repository gave it.
        auto vehicle = co_await Repository().GetVehicleByIdAsync(id);
        co_await UploadToCloudAsync(std::move(vehicle), ChangeKind::Updated);
    }
    co_return count;
}

Task<int> VehicleStore::AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    co_await Repository().AddPhotoAsync(std::move(photo));
    co_return co_await Work().SaveAsync();
}

Task<> VehicleStore::UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    co_await Repository().UpdatePhotoAsync(std::move(photo));
    co_await Work().SaveAsync();
}

Task<int> VehicleStore::DeleteVehiclePhotoAsync(Guid id) { return Repository().DeletePhotoByIdAsync(id); }

Task<VehicleStore::PhotoList> VehicleStore::GetPhotosAsync(Guid vehicleId, bool flag) {
    return Repository().GetPhotosAsync(vehicleId, flag);
}

Task<int> VehicleStore::AddMediaRangeAsync(RecordT16Store::ModelList models, std::shared_ptr<VehicleModel> vehicle) {
    return media_.AddRangeAsync(std::move(models), std::move(vehicle));
}

Task<VehicleStore::MediaList> VehicleStore::GetMediaFilteredAsync(const QueryFilter<RecordT16>& filter) {
    return Repository().GetRecordT16FilteredAsync(filter);
}

Task<std::vector<int>> VehicleStore::GetMediaYearsAsync(Guid vehicleId, int kind) {
    return Repository().GetRecordT16YearsAsync(vehicleId, kind);
}

Task<> VehicleStore::MarkModifiedAsync(RecordPtr record) {
    return Repository().UpdateVehicleAsync(std::move(record));
}

} // namespace kelo
