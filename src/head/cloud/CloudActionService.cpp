/*
 * Collects one zone deletion for each synced kind whose service lookup succeeds, then awaits them
 * one at a time, so a failure leaves the later zones untouched.
 */
#include "head/cloud/CloudActionService.h"

#include "shared/data/cloud/ICloudServices.h"

#include <functional>
#include <vector>

namespace kelo::head {

platform::async::Task<> CloudActionService::ExecuteAsync() {
    std::vector<std::function<platform::async::Task<>()>> deletes;
#define KELO_DELETE_ZONE(R)                                                         \
    if (auto service = GetCloudService<R>())                                        \
        deletes.emplace_back([service] { return service->DeleteZoneAsync(); });
    KELO_SYNCED_KINDS(KELO_DELETE_ZONE)
#undef KELO_DELETE_ZONE
    for (const auto& deleteZone : deletes) {
        // The closure stays in deletes while its task runs, keeping the captured service.
        auto deleting = deleteZone();
        co_await deleting;
    }
}

} // namespace kelo::head
