/*
 * Declares the maintenance calls as overrides of IMaintenanceFacade, with DataFacadeBase beside it
 * for reaching the store. The class has no fields, so what one call needs must come in through its
 * arguments.
 */
#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/IMaintenanceFacade.h"

namespace kelo {

// The data facade of the maintenance entries, over MaintenanceStore; the
// documents an add attaches go through SupportingDocumentFacade.
class MaintenanceFacade : public DataFacadeBase, public IMaintenanceFacade {
public:
    platform::async::Task<int> AddAsync(std::shared_ptr<Maintenance> record, std::vector<Guid> documentIds) override;
    platform::async::Task<int> UpdateAsync(std::shared_ptr<Maintenance> record) override;
    // Has the same signature as UpdateAsync but reaches a different store method, so using one in
    // place of the other compiles without a warning.
    platform::async::Task<int> UpdateAndSaveAsync(std::shared_ptr<Maintenance> record) override;
    platform::async::Task<int> DeleteByIdAsync(Guid id, Guid expenseId) override;
    platform::async::Task<int> RunTableCommandAsync() override;
    platform::async::Task<std::shared_ptr<Maintenance>> GetByIdAsync(Guid id) override;
    platform::async::Task<RecordList> GetFilteredAsync(const QueryFilter<Maintenance>& filter) override;
    platform::async::Task<RecordList> GetAllAsync(bool flag) override;
    platform::async::Task<RecordList> GetOnePerYearAsync(Guid vehicleId) override;
};

} // namespace kelo
