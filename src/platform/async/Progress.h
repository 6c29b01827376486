#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/async/Dispatcher.h"
#include "platform/core/Event.h"
#include "platform/core/Lifetime.h"

namespace platform::async {

// Receives progress values from an operation.
template <class T>
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void Report(T value) = 0;
};

// A progress receiver that hands every reported value to its handlers on the
// dispatcher's thread, whichever thread reports it: the handlers may touch
// pages. Each report is posted, so handlers run after the reporting code has
// moved on. Reports still queued when the receiver is destroyed are dropped.
template <class T>
class Progress final : public IProgress<T> {
public:
    using Handler = std::function<void(Progress& /*sender*/, const T&)>;

    explicit Progress(Dispatcher& dispatcher = Dispatcher::Main()) : dispatcher_(&dispatcher) {}
    explicit Progress(Handler handler, Dispatcher& dispatcher = Dispatcher::Main()) : Progress(dispatcher) {
        if (handler) ProgressChanged.Add(std::move(handler));
    }
    // Queued reports refer to this object.
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Thread-safe.
    void Report(T value) override {
        dispatcher_->Post([this, alive = lifetime_.Watch(), value = std::move(value)] {
            if (alive) ProgressChanged.Invoke(*this, value);
        });
    }

    core::Event<Progress& /*sender*/, const T&> ProgressChanged;

private:
    Dispatcher* dispatcher_;
    core::Lifetime lifetime_;
};

} // namespace platform::async
