#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Event.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/Value.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::forms {

// Asked for a key that a dictionary does not hold.
class KeyNotFoundException : public core::Exception {
public:
    using Exception::Exception;
};

// Keyed resources (styles, colours, converters, texts) of an element or of
// the application. Lookups also search the merged dictionaries, the last
// merged first; the dictionary's own entries win over merged ones.
// Every change is reported to the subscribers with the keys it touched, so
// that dynamic resources follow it.
class ResourceDictionary {
public:
    ResourceDictionary();
    ResourceDictionary(const ResourceDictionary&) = delete;
    ResourceDictionary& operator=(const ResourceDictionary&) = delete;

    // Adds a new key; ArgumentException when the key is present.
    void Add(std::string key, Value value);
    // Adds the key or replaces its value.
    void Set(std::string key, Value value);
    bool Remove(std::string_view key);

    // KeyNotFoundException when neither this nor a merged dictionary holds the key.
    Value operator[](std::string_view key) const;
    bool TryGetValue(std::string_view key, Value& value) const;
    // Whether this dictionary itself holds the key (merged ones aside).
    bool ContainsKey(std::string_view key) const;
    // The dictionary's own entries, merged ones aside.
    std::size_t Count() const noexcept { return entries_.size(); }
    std::vector<std::string> Keys() const;

    void AddMergedDictionary(std::shared_ptr<ResourceDictionary> dictionary);
    const std::vector<std::shared_ptr<ResourceDictionary>>& MergedDictionaries() const noexcept { return merged_; }

    // Calls the handler after every change with the keys concerned; an empty
    // list means that any key may have changed.
    Subscription SubscribeChanged(std::function<void(const std::vector<std::string>& keys)> handler) const;

private:
    using ChangedEvent = core::Event<const std::vector<std::string>&>;

    std::map<std::string, Value, std::less<>> entries_;
    std::vector<std::shared_ptr<ResourceDictionary>> merged_;
    std::vector<Subscription> mergedSubscriptions_;
    // Shared so that subscriptions can outlive the dictionary safely.
    std::shared_ptr<ChangedEvent> changed_;
};

} // namespace platform::forms
