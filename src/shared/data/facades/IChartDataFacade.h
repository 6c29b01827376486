#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"

#include <memory>
#include <vector>

namespace kelo {

// The reads of the statistics screens, and the one vehicle write they make.
// Each call runs on a database context of its own, builds the one store it
// needs and faults with whatever failed. The lists leave out the rows whose
// RecordFlag is set, but where a call takes the flag.
class IChartDataFacade {
public:
    virtual ~IChartDataFacade() = default;

    // Every settings row: the chart option of each expense kind.
    virtual platform::async::Task<std::vector<std::shared_ptr<KindRecord>>> GetKindRecordsAsync() = 0;
    // The vehicle's expenses, each with its Vehicle, newest first.
    virtual platform::async::Task<std::vector<std::shared_ptr<Expense>>> GetExpensesByVehicleAsync(Guid vehicleId) = 0;
    // The same expenses with their Kind, Date and Amount only, in no order:
    // all the statistics tab sums, read at a fraction of the cost of the
    // whole records with their Vehicle.
    virtual platform::async::Task<std::vector<std::shared_ptr<Expense>>>
    GetExpenseAmountsByVehicleAsync(Guid vehicleId) = 0;
    // The vehicle's maintenance entries dated at or after date.
    virtual platform::async::Task<std::vector<std::shared_ptr<Maintenance>>>
    GetMaintenancesByVehicleAndDateAsync(Guid vehicleId, DateTime date) = 0;
    // The vehicle's expenses of the kind dated at or after date whose
    // RecordFlag equals flag.
    virtual platform::async::Task<std::vector<std::shared_ptr<Expense>>>
    GetExpensesByVehicleKindAndDateAsync(Guid vehicleId, int kind, DateTime date, bool flag) = 0;
    virtual platform::async::Task<std::vector<std::shared_ptr<Vehicle>>> GetVehiclesAsync() = 0;
    // Makes the vehicle the only default one (Flag1), written at once. No
    // stamp and no upload: the flag reaches the cloud with the vehicle's next upload.
    virtual platform::async::Task<> SetPrimaryVehicleAsync(Guid vehicleId) = 0;
};

} // namespace kelo
