/*
 * Gives the stores their common cloud handling: reading the switch, running a step so that its
 * failure becomes a log line and a false result, and noting deletes to retry. A step's exception,
 * including that of an unregistered synchroniser, ends in RunCloudStepAsync and does not reach the
 * store's caller.
 */
#include "shared/data/stores/StoreBase.h"

#include "platform/core/Log.h"
#include "shared/data/UnitOfWork.h"
#include "shared/data/stores/PendingCloudDeletes.h"

namespace kelo {

namespace {

// The settings row that carries the cloud switch, and its value for "on".
constexpr int CloudSwitchKind = 0;
constexpr int CloudSwitchOn = 1;

} // namespace

platform::async::Task<bool> StoreBase::IsCloudSyncOnAsync() const {
    const auto row = co_await Work().Repository<KindRecord>().GetByKindAsync(CloudSwitchKind);
    // A missing settings row counts as off, as does a value other than 1.
    co_return row && row->Value == CloudSwitchOn;
}

std::string StoreBase::Describe(std::string_view action, std::string_view kind, const platform::core::Guid& id) {
    std::string text(action);
    text.append(" of ").append(kind).append(" ").append(id.ToString());
    return text;
}

// Both parameters are taken by value, so they live in the coroutine while the step is suspended.
// The await has to stay inside the try, since a failure may surface only when the step resumes.
platform::async::Task<bool> StoreBase::RunCloudStepAsync(std::string what, CloudStep step) {
    try {
        co_await step();
    } catch (const std::exception& error) {
        LogCloudFailure(what, error);
        co_return false;
    }
    co_return true;
}

void StoreBase::RememberFailedDelete(std::string kind, std::vector<platform::core::Guid> keys) {
    // The local delete is already committed, so an exception from here must not make it look
    // failed.
    try {
        PendingCloudDeletes::Add({std::move(kind), std::move(keys)});
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("A failed cloud delete could not be remembered; the record may "
                                                 "return at the next import: ") +
                                     error.what());
    }
}

void StoreBase::LogCloudFailure(const std::string& what, const std::exception& error) {
    platform::core::Log::Warning("Cloud " + what +
                                 " failed; the local write stands and the next full synchronisation catches up: " +
                                 error.what());
}

void StoreBase::ThrowNotRegistered(std::string_view kind) {
    throw platform::core::InvalidOperationException("No cloud synchroniser is registered for " + std::string(kind));
}

} // namespace kelo
