/*
 * Holds keyed values, searches merged dictionaries when its own entries miss, and reports changes
 * through one shared event. Mutations finish before the event is raised, so a handler that looks a
 * key up sees the new state. Merged dictionaries forward their changes into the same event, which
 * carries a change up through nested merges.
 */
#include "platform/forms/ResourceDictionary.h"

#include <utility>

namespace platform::forms {

ResourceDictionary::ResourceDictionary() : changed_(std::make_shared<ChangedEvent>()) {}

void ResourceDictionary::Add(std::string key, Value value) {
    if (entries_.contains(key)) throw core::ArgumentException("The resource key '" + key + "' is already present", "key");
    Set(std::move(key), std::move(value));
}

void ResourceDictionary::Set(std::string key, Value value) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        // An equal value raises no event, which spares subscribers needless updates.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        // The key is copied here because the event below still needs it.
        entries_.emplace(key, std::move(value));
    }
    changed_->Invoke({std::move(key)});
}

bool ResourceDictionary::Remove(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    // The name is copied before the erase, since the entry's own string dies with it and the event
    // still has to report it.
    std::string removed = it->first;
    entries_.erase(it);
    changed_->Invoke({std::move(removed)});
    return true;
}

Value ResourceDictionary::operator[](std::string_view key) const {
    Value value;
    if (!TryGetValue(key, value)) throw KeyNotFoundException("No resource has the key '" + std::string(key) + "'");
    return value;
}

bool ResourceDictionary::TryGetValue(std::string_view key, Value& value) const {
    if (const auto it = entries_.find(key); it != entries_.end()) {
        value = it->second;
        return true;
    }
    // Runs backwards so the last merged wins: with A merged before B and both holding a key, B's
    // value is returned. Each call searches that dictionary's own merged ones too. On a miss,
    // value stays untouched.
    for (auto it = merged_.rbegin(); it != merged_.rend(); ++it)
        if ((*it)->TryGetValue(key, value)) return true;
    return false;
}

bool ResourceDictionary::ContainsKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::vector<std::string> ResourceDictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& [key, value] : entries_) keys.push_back(key);
    return keys;
}

void ResourceDictionary::AddMergedDictionary(std::shared_ptr<ResourceDictionary> dictionary) {
    if (!dictionary) throw core::ArgumentNullException("dictionary");
    // The handler holds the event, not this dictionary, so it stays valid
    // whichever of the two goes first.
    mergedSubscriptions_.push_back(dictionary->SubscribeChanged(
        [changed = std::weak_ptr<ChangedEvent>(changed_)](const std::vector<std::string>& keys) {
            if (auto alive = changed.lock()) alive->Invoke(keys);
        }));
    // The pointer is moved only after the subscription has used it, and the empty key list goes
    // out once the new entries can be found.
    merged_.push_back(std::move(dictionary));
    changed_->Invoke({});
}

Subscription ResourceDictionary::SubscribeChanged(std::function<void(const std::vector<std::string>&)> handler) const {
    return Subscribe(changed_, std::move(handler));
}

} // namespace platform::forms
