/*
 * Keeps all subscriptions in one process-wide list and calls those that match a sent message, in
 * the order they were added. Adding returns a Subscription that removes its entry by id;
 * unsubscribing removes entries by subscriber, message and types. Both ways go through the same
 * erase, which also marks the entry ended for deliveries still running.
 */
#include "platform/forms/MessageHub.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::forms {
namespace {

struct HubEntry {
    std::uint64_t Id;
    const void* Subscriber;
    std::string Message;
    std::type_index Sender;
    std::type_index Args;
    std::function<void(void*, const void*)> Callback;
    // Cleared when the entry leaves the list, because a running Deliver may still hold the entry
    // in its snapshot.
    bool Active = true;
};

struct Hub {
    std::vector<std::shared_ptr<HubEntry>> Entries;
    std::uint64_t LastId = 0;

    void Erase(const std::function<bool(const HubEntry&)>& match) {
        std::erase_if(Entries, [&](const std::shared_ptr<HubEntry>& entry) {
            if (!match(*entry)) return false;
            entry->Active = false;
            return true;
        });
    }
};

// Application-wide by nature. Shared, so that a subscription ended during
// static destruction finds the hub gone instead of dangling.
const std::shared_ptr<Hub>& Instance() {
    static const auto hub = std::make_shared<Hub>();
    return hub;
}

} // namespace

Subscription MessageHub::Add(const void* subscriber, std::string message, std::type_index sender, std::type_index args,
                             std::function<void(void*, const void*)> callback) {
    const auto& hub = Instance();
    const std::uint64_t id = ++hub->LastId;
    hub->Entries.push_back(std::make_shared<HubEntry>(
        HubEntry{id, subscriber, std::move(message), sender, args, std::move(callback)}));
    return Subscription([weak = std::weak_ptr<Hub>(hub), id] {
        // Ids count up from 1 and are not reused, so this ends one entry at most. If Remove
        // already took it out, nothing matches and nothing happens.
        if (const auto alive = weak.lock()) alive->Erase([id](const HubEntry& entry) { return entry.Id == id; });
    });
}

void MessageHub::Deliver(std::string_view message, std::type_index sender, std::type_index args, void* senderObject,
                         const void* argsObject) {
    // A snapshot: callbacks may subscribe and unsubscribe while it runs; an
    // ended subscription is not called afterwards.
    const auto snapshot = Instance()->Entries;
    for (const auto& entry : snapshot) {
        // Types must be equal, not just related: the callback casts the void pointers straight
        // back to the subscribed types. A message sent through a derived type therefore does not
        // reach a subscription for its base.
        if (entry->Active && entry->Message == message && entry->Sender == sender && entry->Args == args)
            entry->Callback(senderObject, argsObject);
    }
}

void MessageHub::Remove(const void* subscriber, std::string_view message, std::type_index sender,
                        std::type_index args) {
    // Removes every match, so a subscriber that subscribed twice to the same message loses both.
    Instance()->Erase([&](const HubEntry& entry) {
        return entry.Subscriber == subscriber && entry.Message == message && entry.Sender == sender &&
               entry.Args == args;
    });
}

} // namespace platform::forms
