#pragma once

#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <utility>

namespace platform::forms {

// A handler registration that ends when this object does (or on Cancel).
// The cancel step checks that the event's owner is still alive, so that
// subscriber and publisher may die in either order.
class Subscription {
public:
    Subscription() noexcept = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }
    bool Active() const noexcept { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// Adds a handler to an event that lives in a shared_ptr; the subscription
// removes it again unless the event is gone by then.
template <class... Args>
Subscription Subscribe(const std::shared_ptr<core::Event<Args...>>& event,
                       typename core::Event<Args...>::Handler handler) {
    const auto token = event->Add(std::move(handler));
    return Subscription([weak = std::weak_ptr<core::Event<Args...>>(event), token] {
        if (auto alive = weak.lock()) alive->Remove(token);
    });
}

} // namespace platform::forms
