#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/async/Dispatcher.h"
#include "platform/core/Event.h"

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
    ~Progress() override { *alive_ = false; }

    // Thread-safe.
    void Report(T value) override {
        dispatcher_->Post([this, alive = alive_, value = std::move(value)] {
            if (*alive) ProgressChanged.Invoke(*this, value);
        });
    }

    core::Event<Progress& /*sender*/, const T&> ProgressChanged;

private:
    Dispatcher* dispatcher_;
    // Read and cleared on the dispatcher's thread only.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform::async
