#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::core {

// A multicast event: handlers are added and removed by token and invoked in
// the order they were added. A handler may add or remove handlers while the
// event runs: a removed one is not called afterwards, an added one only from
// the next invocation on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    // Handlers belong to the object they were added to, never to a copy of it.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    Token Add(Handler handler) {
        handlers_.push_back(std::make_shared<Entry>(Entry{++lastToken_, std::move(handler), true}));
        return lastToken_;
    }

    // Returns whether a handler with this token was present. Found by
    // halving, as the handlers stay in token order: a list of thousands of
    // rows leaving a shared event one by one was quadratic with a scan.
    bool Remove(Token token) {
        const auto it = std::lower_bound(handlers_.begin(), handlers_.end(), token,
                                         [](const std::shared_ptr<Entry>& entry, Token t) { return entry->token < t; });
        if (it == handlers_.end() || (*it)->token != token) return false;
        (*it)->active = false;
        handlers_.erase(it);
        return true;
    }

    void Invoke(Args... args) const {
        // A snapshot, so that handlers may change the list while it runs.
        auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (entry->active) entry->handler(args...);
        }
    }

    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool active;
    };

    std::vector<std::shared_ptr<Entry>> handlers_;
    Token lastToken_ = 0;
};

} // namespace platform::core
