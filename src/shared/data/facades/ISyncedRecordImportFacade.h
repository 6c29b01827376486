#pragma once

#include "platform/async/Task.h"
#include "shared/data/Entities.h"
#include "shared/data/access/RecordMerge.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/data/models/RecordT01Model.h"
#include "shared/data/models/RecordT03Model.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/data/models/RecordT11Model.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/data/models/RecordT16Model.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/data/models/ShopModel.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/data/models/VehicleModel.h"

#include <memory>
#include <vector>

namespace kelo {

// The synchronisation's way into the tables: each import takes the records
// of one kind fetched from the cloud into their table, whole or not at all,
// and yields the local records to upload, as models: those the cloud lacks
// (change kind 0) and those it holds older (change kind 1). It yields none
// (not an empty list) when the table was empty and records came in. Every
// call runs on a database context of its own and faults with whatever
// failed; nothing is uploaded here.
class ISyncedRecordImportFacade {
public:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    virtual ~ISyncedRecordImportFacade() = default;

    virtual platform::async::Task<MergeResult<RecordT01Model>> ImportRecordT01Async(List<RecordT01> incoming) = 0;
    virtual platform::async::Task<MergeResult<VehicleModel>> ImportVehicleAsync(List<Vehicle> incoming) = 0;
    virtual platform::async::Task<MergeResult<ShopModel>> ImportShopAsync(List<Shop> incoming) = 0;
    // An expense is taken only when its vehicle is stored.
    virtual platform::async::Task<MergeResult<ExpenseModel>> ImportExpenseAsync(List<Expense> incoming) = 0;
    virtual platform::async::Task<MergeResult<RecordT11Model>> ImportRecordT11Async(List<RecordT11> incoming) = 0;
    virtual platform::async::Task<MergeResult<MaintenanceModel>>
    ImportMaintenanceAsync(List<Maintenance> incoming) = 0;
    virtual platform::async::Task<MergeResult<SupportingDocumentModel>>
    ImportSupportingDocumentAsync(List<SupportingDocumentModel> incoming) = 0;
    virtual platform::async::Task<MergeResult<RecordT04Model>> ImportRecordT04Async(List<RecordT04> incoming) = 0;
    virtual platform::async::Task<MergeResult<RecordT13Model>> ImportRecordT13Async(List<RecordT13> incoming) = 0;
    virtual platform::async::Task<MergeResult<RecordT03Model>> ImportRecordT03Async(List<RecordT03> incoming) = 0;
    virtual platform::async::Task<MergeResult<ScheduledServiceModel>>
    ImportScheduledServiceAsync(List<ScheduledService> incoming) = 0;
    virtual platform::async::Task<MergeResult<RecordT16Model>> ImportRecordT16Async(List<RecordT16Model> incoming) = 0;

    // The cloud switch: on while the settings row of kind code 0 holds 1; a
    // missing row counts as off.
    virtual platform::async::Task<bool> IsCloudSyncEnabledAsync() = 0;
};

} // namespace kelo
