#pragma once

#include <string>

#include "platform/core/Errors.h"

namespace platform::cloudkit {

// The error codes this database reports itself. Injected faults may carry any
// other number; callers map codes to their own outcomes.
namespace ErrorCode {
// The store failed underneath (disk, SQLite, the server); the description
// says why.
inline constexpr int InternalError = 1;
// Fetching or deleting a record that the zone does not hold.
inline constexpr int UnknownItem = 11;
// A request the database cannot carry out as asked (empty names, a record
// name already used by a record of another type, a query without a zone).
inline constexpr int InvalidArguments = 12;
// A record saved with a change tag that is no longer the stored one: another
// writer saved it since it was read.
inline constexpr int ServerRecordChanged = 14;
// An asset's local file did not exist when its record was saved.
inline constexpr int AssetFileNotFound = 16;
inline constexpr int ZoneNotFound = 26;
// Also what a database server that cannot be reached gives: the next call
// connects again.
inline constexpr int AccountTemporarilyUnavailable = 36;
} // namespace ErrorCode

// What a failed call reports: a numeric code and a description for people.
class CloudError {
public:
    // An empty description takes the standard text of the code.
    explicit CloudError(int code, std::string localizedDescription = {});

    int Code() const noexcept { return code_; }
    const std::string& LocalizedDescription() const noexcept { return description_; }

private:
    int code_;
    std::string description_;
};

// How the awaitable operations fail: the task faults with this exception.
class CloudErrorException : public core::Exception {
public:
    explicit CloudErrorException(CloudError error);
    const CloudError& Error() const noexcept { return error_; }

private:
    CloudError error_;
};

} // namespace platform::cloudkit
