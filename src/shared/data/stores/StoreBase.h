#pragma once

#include "platform/async/Task.h"
#include "platform/core/Errors.h"
#include "platform/core/Guid.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {

class UnitOfWork;

// What a synchroniser is told about a model it receives.
enum class ChangeKind : int { Added = 0, Updated = 1 };

// The number a model's ChangeKind property carries for the kind.
constexpr int ModelCode(ChangeKind kind) noexcept { return static_cast<int>(kind); }

// What every data store shares: the unit of work of one facade call, which
// the store uses but neither creates nor disposes, the cloud switch, and the
// rule for the cloud step that follows a write.
class StoreBase {
public:
    explicit StoreBase(UnitOfWork& unitOfWork) noexcept : unitOfWork_(&unitOfWork) {}
    virtual ~StoreBase() = default;
    StoreBase(const StoreBase&) = delete;
    StoreBase& operator=(const StoreBase&) = delete;

protected:
    UnitOfWork& Work() const noexcept { return *unitOfWork_; }

    // The settings row of kind 0 with the value 1. Read again for every cloud
    // step, in this unit of work: the owner may switch it between two calls.
    platform::async::Task<bool> IsCloudSyncOnAsync() const;

    using CloudStep = std::function<platform::async::Task<>()>;

    // Runs the synchroniser calls that follow a write the database already
    // holds. Their failure is logged, not raised: the write stands, reporting
    // it as failed would invite the owner to repeat it, and the next full
    // synchronisation uploads what the cloud lacks or holds older.
    // Yields whether the step succeeded.
    // Callers make the task in a statement of its own, then await it (the
    // coroutine rules in platform/async/Task.h).
    static platform::async::Task<bool> RunCloudStepAsync(std::string what, CloudStep step);

    // Remembers a cloud delete that failed after the local delete committed,
    // to be retried before the next import (PendingCloudDeletes). A failure
    // to remember is logged: the local delete stands all the same.
    static void RememberFailedDelete(std::string kind, std::vector<platform::core::Guid> keys);

    // The registered synchroniser; a missing registration fails the cloud
    // step (and so is logged) instead of dereferencing null.
    template <class Service>
    static Service& Require(const std::shared_ptr<Service>& service, std::string_view kind) {
        if (!service) ThrowNotRegistered(kind);
        return *service;
    }

    // "<action> of <kind> <key>", the subject of a logged cloud failure.
    static std::string Describe(std::string_view action, std::string_view kind, const platform::core::Guid& id);

private:
    static void LogCloudFailure(const std::string& what, const std::exception& error);
    [[noreturn]] static void ThrowNotRegistered(std::string_view kind);

    UnitOfWork* unitOfWork_;
};

} // namespace kelo
