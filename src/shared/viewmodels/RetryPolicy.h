#pragma once

#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"
#include "platform/core/TimeSpan.h"

#include <exception>
#include <functional>
#include <utility>

namespace kelo {

// Wait and retry: runs an operation, and after a failure the policy handles
// waits and runs it again, at most RetryCount more times. The wait runs on
// the dispatcher's clock, so a test moves a fake clock instead of waiting.
class RetryPolicy {
public:
    // Whether a failure is worth another attempt.
    using Handles = std::function<bool(const std::exception_ptr&)>;
    // Called before each wait with the failure, the wait and the attempt that failed (1, 2, …).
    using OnRetry = std::function<void(const std::exception_ptr&, platform::core::TimeSpan, int)>;

    RetryPolicy(int retryCount, platform::core::TimeSpan wait, Handles handles, OnRetry onRetry,
                platform::async::Dispatcher& dispatcher = platform::async::Dispatcher::Main())
        : retryCount_(retryCount), wait_(wait), handles_(std::move(handles)), onRetry_(std::move(onRetry)),
          dispatcher_(&dispatcher) {}

    // The failure of the last attempt, or one the policy does not handle,
    // leaves the execution.
    template <class Operation>
    platform::async::Task<> ExecuteAsync(Operation operation) const {
        for (int attempt = 1;; ++attempt) {
            std::exception_ptr failure;
            try {
                auto running = operation();
                co_await running;
                co_return;
            } catch (...) {
                failure = std::current_exception();
            }
            if (attempt > retryCount_ || !handles_ || !handles_(failure)) std::rethrow_exception(failure);
            if (onRetry_) onRetry_(failure, wait_, attempt);
            co_await dispatcher_->Delay(wait_);
        }
    }

private:
    int retryCount_;
    platform::core::TimeSpan wait_;
    Handles handles_;
    OnRetry onRetry_;
    platform::async::Dispatcher* dispatcher_;
};

} // namespace kelo
