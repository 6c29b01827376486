#include "shared/data/facades/ChartDataFacade.h"

#include "shared/data/stores/ExpenseStore.h"
#include "shared/data/stores/KindRecordStore.h"
#include "shared/data/stores/MaintenanceStore.h"
#include "shared/data/stores/VehicleStore.h"

namespace kelo {

using platform::async::Task;

namespace {
// The statistics list the rows in use only.
constexpr bool InUse = false;
} // namespace

Task<std::vector<std::shared_ptr<KindRecord>>> ChartDataFacade::GetKindRecordsAsync() {
    return Run<KindRecordStore>([](KindRecordStore& store) { return store.GetAllAsync(); });
}

Task<std::vector<std::shared_ptr<Expense>>> ChartDataFacade::GetExpensesByVehicleAsync(Guid vehicleId) {
    return Run<ExpenseStore>([vehicleId](ExpenseStore& store) { return store.GetByVehicleAsync(vehicleId, InUse); });
}

Task<std::vector<std::shared_ptr<Expense>>> ChartDataFacade::GetExpenseAmountsByVehicleAsync(Guid vehicleId) {
    return Run<ExpenseStore>([vehicleId](ExpenseStore& store) { return store.GetAmountsByVehicleAsync(vehicleId, InUse); });
}

Task<std::vector<std::shared_ptr<Maintenance>>> ChartDataFacade::GetMaintenancesByVehicleAndDateAsync(Guid vehicleId,
                                                                                                      DateTime date) {
    return Run<MaintenanceStore>(
        [=](MaintenanceStore& store) { return store.GetByVehicleAndDateAsync(vehicleId, date, InUse); });
}

Task<std::vector<std::shared_ptr<Expense>>>
ChartDataFacade::GetExpensesByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date, bool flag) {
    return Run<ExpenseStore>(
        [=](ExpenseStore& store) { return store.GetByVehicleKindAndDateAsync(vehicleId, kind, date, flag); });
}

Task<std::vector<std::shared_ptr<Vehicle>>> ChartDataFacade::GetVehiclesAsync() {
    return Run<VehicleStore>([](VehicleStore& store) { return store.GetAllAsync(InUse); });
}

Task<> ChartDataFacade::SetPrimaryVehicleAsync(Guid vehicleId) {
    return Run<VehicleStore>([vehicleId](VehicleStore& store) { return store.SetPrimaryAsync(vehicleId); });
}

} // namespace kelo
