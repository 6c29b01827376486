#pragma once

#include "platform/core/Guid.h"
#include "shared/data/cloud/ICloudServices.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo::head {

// The outcome of a cloud call as the synchronisers pass it on.
enum class SyncStatus : int {
    Other = 0,          // an error that the table does not single out
    RequestFailed = 1,  // the request or its data was refused
    Success = 2,
    Unreachable = 3,    // network or service down for now
    AccountFailure = 4, // signed out, not permitted, storage full
    Missing = 11,       // the record or zone is not there (any more)
};

// The end of a cloud call: its status and, on failure, the error's description.
struct CloudStatus {
    SyncStatus Status = SyncStatus::Success;
    std::optional<std::string> Message;

    bool Succeeded() const noexcept { return Status == SyncStatus::Success; }
};

// The outcome of a query over every page: the records on success, with the
// keys of those that could not be read.
template <class T>
struct CloudFetchResult {
    std::vector<std::shared_ptr<T>> Records;
    std::vector<platform::core::Guid> UnreadKeys;
    std::vector<UnreadRecord> Unread;
    CloudStatus Outcome;
};

} // namespace kelo::head
