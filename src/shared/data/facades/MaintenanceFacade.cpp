#include "shared/data/facades/MaintenanceFacade.h"

#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/data/stores/MaintenanceStore.h"

#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// The maintenance store of the facade calls: the documents chosen for a new
// entry are attached by the supporting-document facade, on a context of its
// own, once the entry has been saved. The store itself calls no facade.
class DocumentLinkingStore final : public MaintenanceStore {
public:
    using MaintenanceStore::MaintenanceStore;

protected:
    Task<> LinkDocumentsAsync(Guid maintenanceId, std::vector<Guid> documentIds) override {
        SupportingDocumentFacade documents;
        return documents.LinkToMaintenanceAsync(maintenanceId, std::move(documentIds));
    }
};

using Store = DocumentLinkingStore;

} // namespace

Task<int> MaintenanceFacade::AddAsync(std::shared_ptr<Maintenance> record, std::vector<Guid> documentIds) {
    return Run<Store>([record, documentIds](Store& store) { return store.AddAsync(record, documentIds); });
}

Task<int> MaintenanceFacade::UpdateAsync(std::shared_ptr<Maintenance> record) {
    return Run<Store>([record](Store& store) { return store.UpdateAsync(record); });
}

Task<int> MaintenanceFacade::UpdateAndSaveAsync(std::shared_ptr<Maintenance> record) {
    return Run<Store>([record](Store& store) { return store.UpdateAndSaveAsync(record); });
}

Task<int> MaintenanceFacade::DeleteByIdAsync(Guid id, Guid expenseId) {
    return Run<Store>([=](Store& store) { return store.DeleteByIdAsync(id, expenseId); });
}

Task<int> MaintenanceFacade::RunTableCommandAsync() {
    return Run<Store>([](Store& store) { return store.RunTableCommandAsync(); });
}

Task<std::shared_ptr<Maintenance>> MaintenanceFacade::GetByIdAsync(Guid id) {
    return Run<Store>([id](Store& store) { return store.GetByIdAsync(id); });
}

Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetFilteredAsync(const QueryFilter<Maintenance>& filter) {
    return Run<Store>([&filter](Store& store) { return store.GetFilteredAsync(filter); });
}

Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetAllAsync(bool flag) {
    return Run<Store>([flag](Store& store) { return store.GetAllAsync(flag); });
}

Task<MaintenanceFacade::RecordList> MaintenanceFacade::GetOnePerYearAsync(Guid vehicleId) {
    return Run<Store>([vehicleId](Store& store) { return store.GetOnePerYearAsync(vehicleId); });
}

} // namespace kelo
