#pragma once

#include "head/cloud/CloudResults.h"
#include "platform/cloudkit/CloudError.h"

#include <exception>
#include <optional>
#include <string>

namespace kelo::head {

class CloudErrorHelper {
public:
    CloudErrorHelper() = delete;

    // Success without an error; otherwise the status of the error's code.
    static SyncStatus GetCloudStatus(const std::optional<platform::cloudkit::CloudError>& error);
    static SyncStatus GetCloudStatus(int code);

    // The failure the fetches and the batch uploads raise for a status other
    // than Success: CloudAccountException for AccountFailure and Other (the
    // codes outside the table are account states, such as a temporarily
    // unavailable account), CloudSyncException with the message, if any, for
    // the rest.
    [[noreturn]] static void ThrowForStatus(SyncStatus status,
                                            const std::optional<std::string>& message = std::nullopt);

    // Whether a failed look-up or deletion of the zone raises
    // CloudAccountException (else CloudSyncException): for an unavailable
    // account, and for the codes 1 to 9 of status AccountFailure.
    static bool IsZoneAccountError(int code);

    // Rethrows a failure caught around a cloud call as the application sees
    // it: its own cloud exceptions as they are, a cloud error by its status
    // with its description, any other failure as CloudSyncException with
    // its message.
    [[noreturn]] static void Translate(std::exception_ptr failure);
};

} // namespace kelo::head
