#pragma once

// The synchronisers of the ten kinds whose fetches yield the table's rows.

#include "head/cloud/CloudServiceCore.h"

#include <set>
#include <string>
#include <string_view>

namespace kelo::head {

using RecordT01CloudService = RecordCloudService<RecordT01Cloud>;
using RecordT03CloudService = RecordCloudService<RecordT03Cloud>;
using ExpenseCloudService = RecordCloudService<ExpenseCloud>;
using RecordT04CloudService = RecordCloudService<RecordT04Cloud>;
using ScheduledServiceCloudService = RecordCloudService<ScheduledServiceCloud>;
using ShopCloudService = RecordCloudService<ShopCloud>;
using RecordT13CloudService = RecordCloudService<RecordT13Cloud>;
// Its delete takes the maintenance key and the linked expense key.
using MaintenanceCloudService = RecordCloudService<MaintenanceCloud>;

class VehicleCloudService final : public RecordCloudService<VehicleCloud> {
public:
    using RecordCloudService::RecordCloudService;

    platform::async::Task<bool> ExistsAsync(platform::core::Guid id) override;
    // A vehicle the cloud does not hold is saved; other failures of the
    // look-up raise CloudAccountException or CloudSyncException.
    platform::async::Task<bool> EnsureRecordAsync(std::shared_ptr<VehicleModel> model) override;
};

// A record it cannot read fails the whole fetch with
// CloudRecordReadException, so that no partial list reaches the merge.
class RecordT11CloudService final : public RecordCloudService<RecordT11Cloud> {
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

extern template class CloudServiceCore<RecordT01Cloud, RecordT01>;
extern template class CloudServiceCore<RecordT03Cloud, RecordT03>;
extern template class CloudServiceCore<ExpenseCloud, Expense>;
extern template class CloudServiceCore<RecordT04Cloud, RecordT04>;
extern template class CloudServiceCore<MaintenanceCloud, Maintenance>;
extern template class CloudServiceCore<RecordT11Cloud, RecordT11>;
extern template class CloudServiceCore<ScheduledServiceCloud, ScheduledService>;
extern template class CloudServiceCore<ShopCloud, Shop>;
extern template class CloudServiceCore<VehicleCloud, Vehicle>;
extern template class CloudServiceCore<RecordT13Cloud, RecordT13>;
extern template class RecordCloudService<RecordT01Cloud>;
extern template class RecordCloudService<RecordT03Cloud>;
extern template class RecordCloudService<ExpenseCloud>;
extern template class RecordCloudService<RecordT04Cloud>;
extern template class RecordCloudService<MaintenanceCloud>;
extern template class RecordCloudService<RecordT11Cloud>;
extern template class RecordCloudService<ScheduledServiceCloud>;
extern template class RecordCloudService<ShopCloud>;
extern template class RecordCloudService<VehicleCloud>;
extern template class RecordCloudService<RecordT13Cloud>;

} // namespace kelo::head
