#include "head/cloud/CloudErrorHelper.h"

#include "shared/data/cloud/CloudExceptions.h"

#include <array>

namespace kelo::head {

namespace {

using enum SyncStatus;

// The status of the error codes 1 to 28, by the cause the code stands for.
constexpr std::array<SyncStatus, 28> StatusByCode{
    RequestFailed,  // 1 internal error
    RequestFailed,  // 2 partial failure
    Unreachable,    // 3 network unavailable
    Unreachable,    // 4 network failure
    AccountFailure, // 5 bad container
    Unreachable,    // 6 service unavailable
    Unreachable,    // 7 request rate limited
    AccountFailure, // 8 missing entitlement
    AccountFailure, // 9 not authenticated
    AccountFailure, // 10 permission failure
    Missing,        // 11 unknown item
    RequestFailed,  // 12 invalid arguments
    RequestFailed,  // 13 results truncated
    RequestFailed,  // 14 server record changed
    RequestFailed,  // 15 server rejected request
    RequestFailed,  // 16 asset file not found
    RequestFailed,  // 17 asset file modified
    RequestFailed,  // 18 incompatible version
    RequestFailed,  // 19 constraint violation
    Unreachable,    // 20 operation cancelled
    Missing,        // 21 change token expired
    RequestFailed,  // 22 batch request failed
    Unreachable,    // 23 zone busy
    RequestFailed,  // 24 bad database
    AccountFailure, // 25 quota exceeded
    Missing,        // 26 zone not found
    RequestFailed,  // 27 limit exceeded
    Missing,        // 28 user deleted zone
};

} // namespace

SyncStatus CloudErrorHelper::GetCloudStatus(const std::optional<platform::cloudkit::CloudError>& error) {
    return error ? GetCloudStatus(error->Code()) : Success;
}

SyncStatus CloudErrorHelper::GetCloudStatus(int code) {
    if (code < 1 || code > static_cast<int>(StatusByCode.size())) return Other;
    return StatusByCode[static_cast<std::size_t>(code - 1)];
}

void CloudErrorHelper::ThrowForStatus(SyncStatus status, const std::optional<std::string>& message) {
    if (status == AccountFailure || status == Other) throw CloudAccountException();
    if (message) throw CloudSyncException(*message);
    throw CloudSyncException();
}

bool CloudErrorHelper::IsZoneAccountError(int code) {
    return code == platform::cloudkit::ErrorCode::AccountTemporarilyUnavailable ||
           (code >= 1 && code <= 9 && GetCloudStatus(code) == AccountFailure);
}

void CloudErrorHelper::Translate(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const CloudAccountException&) {
        throw;
    } catch (const CloudSyncException&) {
        throw;
    } catch (const CloudRecordReadException&) {
        throw;
    } catch (const platform::cloudkit::CloudErrorException& error) {
        ThrowForStatus(GetCloudStatus(error.Error().Code()), error.Error().LocalizedDescription());
    } catch (const std::exception& error) {
        throw CloudSyncException(error.what());
    }
}

} // namespace kelo::head
