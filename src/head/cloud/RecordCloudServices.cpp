/*
 * Compiles the shared synchroniser templates for the ten kinds that fetch table rows, and adds the
 * behaviour of the two kinds that need more. For vehicles, a record can be looked up by key and is
 * created when the cloud reports it as unknown. For the other kind, one unreadable record makes
 * the whole fetch fail: the read-failure handler fills a set, which the fetch clears at its start
 * and tests before it returns rows.
 */
#include "head/cloud/RecordCloudServices.h"

#include "head/cloud/CloudServiceCore.inl"
#include "platform/cloudkit/Database.h"
#include "shared/app/AppResources.h"
#include "shared/data/cloud/CloudExceptions.h"

namespace kelo::head {

using platform::async::Task;
using platform::cloudkit::CloudErrorException;
using platform::cloudkit::RecordPtr;
using platform::cloudkit::RecordZone;

// These definitions match the extern template declarations in the header, which keep other sources
// from instantiating the members themselves. A kind declared there without its line here fails at
// link time.
template class CloudServiceCore<SyncedKind<RecordT01>, RecordT01>;
template class CloudServiceCore<SyncedKind<RecordT03>, RecordT03>;
template class CloudServiceCore<SyncedKind<Expense>, Expense>;
template class CloudServiceCore<SyncedKind<RecordT04>, RecordT04>;
template class CloudServiceCore<SyncedKind<Maintenance>, Maintenance>;
template class CloudServiceCore<SyncedKind<RecordT11>, RecordT11>;
template class CloudServiceCore<SyncedKind<ScheduledService>, ScheduledService>;
template class CloudServiceCore<SyncedKind<Shop>, Shop>;
template class CloudServiceCore<SyncedKind<Vehicle>, Vehicle>;
template class CloudServiceCore<SyncedKind<RecordT13>, RecordT13>;
template class RecordCloudService<SyncedKind<RecordT01>>;
template class RecordCloudService<SyncedKind<RecordT03>>;
template class RecordCloudService<SyncedKind<Expense>>;
template class RecordCloudService<SyncedKind<RecordT04>>;
template class RecordCloudService<SyncedKind<Maintenance>>;
template class RecordCloudService<SyncedKind<RecordT11>>;
template class RecordCloudService<SyncedKind<ScheduledService>>;
template class RecordCloudService<SyncedKind<Shop>>;
template class RecordCloudService<SyncedKind<Vehicle>>;
template class RecordCloudService<SyncedKind<RecordT13>>;

Task<bool> VehicleCloudService::ExistsAsync(platform::core::Guid id) {
    return RecordExistsAsync(RecordName(id));
}

Task<bool> VehicleCloudService::EnsureRecordAsync(std::shared_ptr<VehicleModel> model) {
    if (!model) throw platform::core::ArgumentNullException("model");
    RecordZone zone = co_await GetZoneAsync();
    const std::string name = RecordName(model->Id());
    // C++ does not allow co_await inside a catch handler, so the handler only keeps the code and
    // the save follows after the try. Zero means that no cloud error was caught.
    int code = 0;
    try {
        RecordPtr record = co_await RequireDatabase()->FetchRecordAsync(RecordIdIn(zone, name));
        // No record, or one under another name, yields false without a save.
        co_return record && record->Id().RecordName == name;
    } catch (const CloudErrorException& error) {
        code = error.Error().Code();
    } catch (const std::exception&) {
        // Not a failure of the cloud: the vehicle's record is not known to be there.
    }
    if (code == 0) co_return false;
    if (code == platform::cloudkit::ErrorCode::UnknownItem) {
        // The media that wait for the vehicle need its record: create it.
        (void)co_await SaveAsync(BuildRecord(*model, zone));
        co_return true;
    }
    if (CloudErrorHelper::GetCloudStatus(code) == SyncStatus::AccountFailure) throw CloudAccountException();
    throw CloudSyncException();
}

Task<RecordT11CloudService::FetchedList> RecordT11CloudService::GetAllAsync() {
    readFailures_.clear();
    RecordZone zone = co_await GetZoneAsync();
    auto result = co_await FetchAllRecords(std::move(zone));
    // Every failed status raises: a partial list would make the merge upload
    // local rows over newer cloud records.
    if (!result.Outcome.Succeeded()) CloudErrorHelper::ThrowForStatus(result.Outcome.Status, result.Outcome.Message);
    // Runs before the throw below, so it also sees the result of a fetch that is about to fail for
    // unreadable records.
    KeepUnreadKeys(result);
    if (!readFailures_.empty()) throw CloudRecordReadException(AppResources::CloudRecordReadMessage());
    // The move is explicit because a member of a local object is not moved implicitly on return.
    co_return std::move(result.Records);
}

// The inserted text is the same for each record, so the set gains one entry however many records
// fail.
void RecordT11CloudService::OnReadFailure(const platform::cloudkit::Record& record, const std::exception& failure) {
    RecordCloudService::OnReadFailure(record, failure);
    readFailures_.insert(std::string(ReadFailureText));
}

} // namespace kelo::head
