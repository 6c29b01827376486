#pragma once

// The synchronisers of the ten kinds whose fetches yield the table's rows.

#include "head/cloud/CloudServiceCore.h"

#include <set>
#include <string>
#include <string_view>

namespace kelo::head {

using RecordT01CloudService = RecordCloudService<SyncedKind<RecordT01>>;
using RecordT03CloudService = RecordCloudService<SyncedKind<RecordT03>>;
using ExpenseCloudService = RecordCloudService<SyncedKind<Expense>>;
using RecordT04CloudService = RecordCloudService<SyncedKind<RecordT04>>;
using ScheduledServiceCloudService = RecordCloudService<SyncedKind<ScheduledService>>;
using ShopCloudService = RecordCloudService<SyncedKind<Shop>>;
using RecordT13CloudService = RecordCloudService<SyncedKind<RecordT13>>;
// Its delete takes the maintenance key and the linked expense key.
using MaintenanceCloudService = RecordCloudService<SyncedKind<Maintenance>>;

class VehicleCloudService final : public RecordCloudService<SyncedKind<Vehicle>> {
public:
    using RecordCloudService::RecordCloudService;

    platform::async::Task<bool> ExistsAsync(platform::core::Guid id) override;
    // A vehicle the cloud does not hold is saved; other failures of the
    // look-up raise CloudAccountException or CloudSyncException.
    platform::async::Task<bool> EnsureRecordAsync(std::shared_ptr<VehicleModel> model) override;
};

// A record it cannot read fails the whole fetch with
// CloudRecordReadException, so that no partial list reaches the merge.
class RecordT11CloudService final : public RecordCloudService<SyncedKind<RecordT11>> {
public:
    // The entry of ReadFailures for any unreadable record.
    static constexpr std::string_view ReadFailureText = "A RecordT11 record in the cloud could not be read.";

    using RecordCloudService::RecordCloudService;

    platform::async::Task<FetchedList> GetAllAsync() override;
    const std::set<std::string>& ReadFailures() const override { return readFailures_; }
    void SetReadFailures(std::set<std::string> failures) override { readFailures_ = std::move(failures); }

protected:
    void OnReadFailure(const platform::cloudkit::Record& record, const std::exception& failure) override;

private:
    std::set<std::string> readFailures_;
};

extern template class CloudServiceCore<SyncedKind<RecordT01>, RecordT01>;
extern template class CloudServiceCore<SyncedKind<RecordT03>, RecordT03>;
extern template class CloudServiceCore<SyncedKind<Expense>, Expense>;
extern template class CloudServiceCore<SyncedKind<RecordT04>, RecordT04>;
extern template class CloudServiceCore<SyncedKind<Maintenance>, Maintenance>;
extern template class CloudServiceCore<SyncedKind<RecordT11>, RecordT11>;
extern template class CloudServiceCore<SyncedKind<ScheduledService>, ScheduledService>;
extern template class CloudServiceCore<SyncedKind<Shop>, Shop>;
extern template class CloudServiceCore<SyncedKind<Vehicle>, Vehicle>;
extern template class CloudServiceCore<SyncedKind<RecordT13>, RecordT13>;
extern template class RecordCloudService<SyncedKind<RecordT01>>;
extern template class RecordCloudService<SyncedKind<RecordT03>>;
extern template class RecordCloudService<SyncedKind<Expense>>;
extern template class RecordCloudService<SyncedKind<RecordT04>>;
extern template class RecordCloudService<SyncedKind<Maintenance>>;
extern template class RecordCloudService<SyncedKind<RecordT11>>;
extern template class RecordCloudService<SyncedKind<ScheduledService>>;
extern template class RecordCloudService<SyncedKind<Shop>>;
extern template class RecordCloudService<SyncedKind<Vehicle>>;
extern template class RecordCloudService<SyncedKind<RecordT13>>;

} // namespace kelo::head
