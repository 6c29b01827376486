#pragma once

#include <memory>

namespace platform::core {

// Held by an object whose callbacks run later (posted to a dispatcher, after
// an await, from an event it subscribed to): each callback keeps a watcher
// and does nothing once the object is gone.
class Lifetime {
public:
    class Watcher {
    public:
        // Whether the owner still lives.
        explicit operator bool() const noexcept { return !token_.expired(); }

    private:
        friend class Lifetime;
        explicit Watcher(std::weak_ptr<const char> token) noexcept : token_(std::move(token)) {}
        std::weak_ptr<const char> token_;
    };

    Lifetime() = default;
    // A copy of the owner is another object, with a lifetime of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) noexcept { return *this; }

    Watcher Watch() const noexcept { return Watcher(token_); }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>();
};

} // namespace platform::core
