#pragma once

#include "shared/data/facades/DataFacadeBase.h"
#include "shared/data/facades/IChartDataFacade.h"

namespace kelo {

// The data facade of the statistics screens, over the settings, expense,
// maintenance and vehicle stores.
class ChartDataFacade : public DataFacadeBase, public IChartDataFacade {
public:
    platform::async::Task<std::vector<std::shared_ptr<KindRecord>>> GetKindRecordsAsync() override;
    platform::async::Task<std::vector<std::shared_ptr<Expense>>> GetExpensesByVehicleAsync(Guid vehicleId) override;
    platform::async::Task<std::vector<std::shared_ptr<Expense>>> GetExpenseAmountsByVehicleAsync(Guid vehicleId) override;
    platform::async::Task<std::vector<std::shared_ptr<Maintenance>>>
    GetMaintenancesByVehicleAndDateAsync(Guid vehicleId, DateTime date) override;
    platform::async::Task<std::vector<std::shared_ptr<Expense>>>
    GetExpensesByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date, bool flag) override;
    platform::async::Task<std::vector<std::shared_ptr<Vehicle>>> GetVehiclesAsync() override;
    platform::async::Task<> SetPrimaryVehicleAsync(Guid vehicleId) override;
};

} // namespace kelo
