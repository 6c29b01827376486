#pragma once

#include "head/cloud/CloudDatabaseAccess.h"
#include "head/cloud/CloudResults.h"
#include "platform/async/Task.h"
#include "platform/cloudkit/Record.h"
#include "platform/cloudkit/RecordZone.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

// The base of the synchronisers: the way to the owner's private database,
// the one record zone that holds the records of every kind, and the cloud
// calls the synchronisers share. Every failure leaves as
// CloudAccountException or CloudSyncException.
//
// Runs on the main thread; it takes no lock.
class CloudKitServiceBase {
public:
    static constexpr std::string_view ZoneName = "KeloRecords";
    static constexpr std::size_t BatchSize = 200;

    explicit CloudKitServiceBase(std::shared_ptr<CloudDatabaseAccess> access);
    virtual ~CloudKitServiceBase() = default;
    CloudKitServiceBase(const CloudKitServiceBase&) = delete;
    CloudKitServiceBase& operator=(const CloudKitServiceBase&) = delete;

    // The zone, cached after the first successful look-up.
    const std::optional<platform::cloudkit::RecordZone>& Zone() const noexcept { return zone_; }
    void SetZone(std::optional<platform::cloudkit::RecordZone> zone) { zone_ = std::move(zone); }

    // The cached zone, or the zone fetched, or created when the database has
    // none.
    platform::async::Task<platform::cloudkit::RecordZone> GetZoneAsync();
    // Forgets the cached zone and looks it up again.
    platform::async::Task<> ResetZoneAsync();
    // Deletes the zone with every record in it; nothing when there is none.
    platform::async::Task<> DeleteZoneAsync();

protected:
    // Null when the container cannot be opened.
    std::shared_ptr<platform::cloudkit::Database> PrivateDatabase() const { return access_->PrivateDatabase(); }
    // The database, or CloudSyncException.
    std::shared_ptr<platform::cloudkit::Database> RequireDatabase() const;

    static platform::cloudkit::RecordID RecordIdIn(const platform::cloudkit::RecordZone& zone, std::string name) {
        return {std::move(name), zone.Id()};
    }
    static platform::cloudkit::RecordPtr NewRecord(const std::string& recordType,
                                                   const platform::cloudkit::RecordZone& zone, std::string name) {
        return std::make_shared<platform::cloudkit::Record>(recordType, RecordIdIn(zone, std::move(name)));
    }

    // Every record of the type in the zone, page after page: onRecord sees
    // each record of a page. A failed page ends the query; its status is the
    // query's.
    platform::async::Task<CloudStatus> QueryAllAsync(
        std::string recordType, platform::cloudkit::RecordZone zone,
        std::function<void(const platform::cloudkit::Record&)> onRecord);

    // One modify-records call saving every record (save-all-keys policy).
    // Never throws: a failure is its status and description.
    platform::async::Task<CloudStatus> RunSaveAsync(std::vector<platform::cloudkit::RecordPtr> records);

    // The records saved in batches of BatchSize, strictly one after the
    // other; a failed batch does not stop the next. After the last batch the
    // first failure decides: CloudErrorHelper::ThrowForStatus, with the
    // failure's description when withMessage.
    platform::async::Task<> SaveInBatchesAsync(std::vector<platform::cloudkit::RecordPtr> records, bool withMessage);

    // Single-record calls, awaited; a failure leaves through
    // CloudErrorHelper::Translate.
    platform::async::Task<platform::cloudkit::RecordPtr> SaveAsync(platform::cloudkit::RecordPtr record);
    // Null when the zone does not hold the record.
    platform::async::Task<platform::cloudkit::RecordPtr> FetchIfExistsAsync(platform::cloudkit::RecordID id);
    // Succeeds when the zone does not hold the record.
    platform::async::Task<> DeleteIfExistsAsync(platform::cloudkit::RecordID id);
    // Whether the zone holds a record of the name; false on any failure.
    platform::async::Task<bool> RecordExistsAsync(std::string name);

private:
    std::shared_ptr<CloudDatabaseAccess> access_;
    std::optional<platform::cloudkit::RecordZone> zone_;
};

} // namespace kelo::head
