#pragma once

// The cloud synchronisers as the application sees them: one per synchronised
// record kind, registered by the platform head in the dependency locator and
// fetched with the Get...CloudService functions below.
//
// Failures: GetAllAsync, the uploads and the deletes fail with
// CloudAccountException or CloudSyncException (CloudExceptions.h); the
// RecordT11 fetch also with CloudRecordReadException. A delete of a record
// the cloud does not hold succeeds.
//
// Files: a fetched SupportingDocumentModel carries the path of its downloaded
// document in FileSourcePath; a fetched RecordT16Model the paths of its first
// and second downloaded files in FirstFilePath and SecondFilePath, its media
// folder (the vehicle's folder name) in Extra1.

#include "platform/async/Task.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Guid.h"
#include "shared/data/Entities.h"
#include "shared/data/RecordKind.h"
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
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelo {

// A fetched record that could not be read: its record name and why.
struct UnreadRecord {
    std::string Name;
    std::string Reason;

    bool operator==(const UnreadRecord&) const = default;
};

// What every synchroniser offers. Fetched is what a fetch yields (the table's
// record, or the model for documents and media); DeleteKeys are the keys
// that name the records a delete removes.
template <class Model, class Fetched, class... DeleteKeys>
class ICloudService {
public:
    using ModelList = std::vector<std::shared_ptr<Model>>;
    using FetchedList = std::vector<std::shared_ptr<Fetched>>;

    virtual ~ICloudService() = default;

    // Every record of the kind in the cloud, read page by page. The list is
    // the caller's own: a later fetch does not touch it.
    virtual platform::async::Task<FetchedList> GetAllAsync() = 0;
    // The keys of the records that the last GetAllAsync could not read (a
    // record whose name names no key is not listed). The cloud holds them,
    // perhaps newer than here: the import neither adds nor uploads them.
    virtual std::vector<platform::core::Guid> UnreadKeys() const = 0;
    // Every record that the last GetAllAsync could not read, also those
    // whose name names no key, in the order met.
    virtual std::vector<UnreadRecord> UnreadRecords() const = 0;
    // Saves the models in batches of 200, one batch after another. A failed
    // batch does not stop the others; the failure is raised after the last.
    virtual platform::async::Task<> UploadAllAsync(ModelList models) = 0;
    virtual platform::async::Task<> DeleteRecordAsync(DeleteKeys... keys) = 0;

    // The record zone that holds the records of every kind: looked up again,
    // or deleted with every record in it.
    virtual platform::async::Task<> ResetZoneAsync() = 0;
    virtual platform::async::Task<> DeleteZoneAsync() = 0;
};

// The kinds that the stores hand one model at a time.
template <class Model, class Row, class... DeleteKeys>
class IRecordCloudService : public ICloudService<Model, Row, DeleteKeys...> {
public:
    using typename ICloudService<Model, Row, DeleteKeys...>::ModelList;

    // After a store's save: the model's ChangeKind 0 adds its record, 1
    // updates it (creating it when the cloud lacks it), anything else does
    // nothing.
    virtual platform::async::Task<> UploadAsync(std::shared_ptr<Model> model) = 0;
    // UploadAllAsync, or nothing for an empty list.
    virtual platform::async::Task<> UploadListAsync(ModelList models) = 0;
};

using IRecordT01CloudService = CloudServiceOf<RecordT01>;
using IRecordT03CloudService = CloudServiceOf<RecordT03>;
using IExpenseCloudService = CloudServiceOf<Expense>;
using IRecordT04CloudService = CloudServiceOf<RecordT04>;
using IScheduledServiceCloudService = CloudServiceOf<ScheduledService>;
using IShopCloudService = CloudServiceOf<Shop>;
using IRecordT13CloudService = CloudServiceOf<RecordT13>;

// DeleteRecordAsync(maintenance key, expense key) deletes the maintenance
// record, then its linked expense record.
using IMaintenanceCloudService = CloudServiceOf<Maintenance>;

class IRecordT11CloudService : public IRecordCloudService<RecordT11Model, RecordT11, platform::core::Guid> {
public:
    // What the last fetch could not read; a fetch with any entry fails with
    // CloudRecordReadException.
    virtual const std::set<std::string>& ReadFailures() const = 0;
    virtual void SetReadFailures(std::set<std::string> failures) = 0;
};

class IVehicleCloudService : public IRecordCloudService<VehicleModel, Vehicle, platform::core::Guid> {
public:
    // Whether the cloud holds the vehicle's record; false on any failure.
    virtual platform::async::Task<bool> ExistsAsync(platform::core::Guid id) = 0;
    // Whether the cloud holds the vehicle's record after the call: a missing
    // record is created. Called before the vehicle's media are uploaded.
    virtual platform::async::Task<bool> EnsureRecordAsync(std::shared_ptr<VehicleModel> model) = 0;
};

class ISupportingDocumentCloudService
    : public ICloudService<SupportingDocumentModel, SupportingDocumentModel, platform::core::Guid> {
public:
    // Whether the cloud holds the record named by the key (a maintenance
    // record); false for no key and on any failure.
    virtual platform::async::Task<bool> ExistsAsync(std::optional<platform::core::Guid> key) = 0;
    // The documents grouped by maintenance, each group uploaded only when its
    // maintenance record is in the cloud.
    virtual platform::async::Task<> UploadGroupsAsync(ModelList models) = 0;
    // Starts the upload of the documents; the task is the upload's.
    virtual platform::async::Task<> BeginBackgroundTask(ModelList models) = 0;
};

class IRecordT16CloudService : public ICloudService<RecordT16Model, RecordT16Model, platform::core::Guid> {
public:
    // ChangeKind 0 adds, 1 updates every key (UpdateRecordAsync), anything
    // else does nothing.
    virtual platform::async::Task<> UploadAsync(std::shared_ptr<RecordT16Model> model) = 0;
    virtual platform::async::Task<> AddRecordAsync(std::shared_ptr<RecordT16Model> model) = 0;
    // Both update the cloud's record, creating it when the cloud lacks it:
    // UpdateRecordAsync every key, UpdateRecordPartAsync the two flags, the
    // name, the description and the change stamp.
    virtual platform::async::Task<> UpdateRecordAsync(std::shared_ptr<RecordT16Model> model) = 0;
    virtual platform::async::Task<> UpdateRecordPartAsync(std::shared_ptr<RecordT16Model> model) = 0;
    // Uploads the models; with a vehicle key only when the vehicle's record
    // is in the cloud. An empty list does nothing.
    virtual platform::async::Task<> UploadForVehicleAsync(ModelList models,
                                                          std::optional<platform::core::Guid> vehicleId) = 0;
    // Starts the upload of the models; the task is the upload's.
    virtual platform::async::Task<> BeginBackgroundTask(ModelList models) = 0;
    // Whether the cloud holds the record named by the key; false for no key
    // and on any failure.
    virtual platform::async::Task<bool> ExistsAsync(std::optional<platform::core::Guid> key) = 0;
};

// The registered synchroniser of a kind, the same object on every call;
// null when the platform registered none.
template <class R>
std::shared_ptr<CloudServiceOf<R>> GetCloudService() {
    return platform::core::DependencyService::TryGet<CloudServiceOf<R>>();
}

} // namespace kelo
