#pragma once

#include "platform/async/FireAndForget.h"
#include "platform/forms/Command.h"
#include "platform/forms/Subscription.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace platform::forms {

// The application-wide message hub: a sender publishes a message under a
// name, and every subscription to that name for the sender's type (and the
// message's payload type) receives it, in the order they subscribed.
//
// A subscription lasts while the returned Subscription lives, or until the
// subscriber unsubscribes: a subscriber keeps it as a member, so that a
// subscriber that is gone is never called. A callback that returns a Task
// is left to run on; its failure is logged, never thrown at the sender.
// Main thread only: callbacks run on the sender's thread.
class MessageHub {
public:
    // The callback takes (TSender&, const TArgs&), or (TSender&) when TArgs is void.
    template <class TSender, class TArgs = void, class F>
    [[nodiscard]] static Subscription Subscribe(const void* subscriber, std::string message, F callback) {
        std::function<void(void*, const void*)> erased;
        if constexpr (std::is_void_v<TArgs>) {
            erased = [callback = std::move(callback)](void* sender, const void*) mutable {
                Run(callback, *static_cast<TSender*>(sender));
            };
        } else {
            erased = [callback = std::move(callback)](void* sender, const void* args) mutable {
                Run(callback, *static_cast<TSender*>(sender), *static_cast<const TArgs*>(args));
            };
        }
        return Add(subscriber, std::move(message), typeid(TSender), typeid(TArgs), std::move(erased));
    }

    template <class TSender, class TArgs>
    static void Send(TSender& sender, std::string_view message, const TArgs& args) {
        Deliver(message, typeid(TSender), typeid(TArgs), &sender, &args);
    }
    template <class TSender>
    static void Send(TSender& sender, std::string_view message) {
        Deliver(message, typeid(TSender), typeid(void), &sender, nullptr);
    }

    // Ends the subscriber's subscriptions to the message for these types.
    template <class TSender, class TArgs = void>
    static void Unsubscribe(const void* subscriber, std::string_view message) {
        Remove(subscriber, message, typeid(TSender), typeid(TArgs));
    }

private:
    template <class F, class... Args>
    static void Run(F& callback, Args&... args) {
        if constexpr (detail::IsTask<std::invoke_result_t<F&, Args&...>>::value)
            async::FireAndForget(callback(args...), "message handler");
        else
            callback(args...);
    }

    static Subscription Add(const void* subscriber, std::string message, std::type_index sender, std::type_index args,
                            std::function<void(void*, const void*)> callback);
    static void Deliver(std::string_view message, std::type_index sender, std::type_index args, void* senderObject,
                        const void* argsObject);
    static void Remove(const void* subscriber, std::string_view message, std::type_index sender, std::type_index args);
};

} // namespace platform::forms
