#pragma once

#include "platform/core/Errors.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform::forms {

class BindableObject;

// What an element carries that works on it while attached (behaviours,
// triggers): each is attached as it is added, in order, and detached as it
// is removed. T offers AttachTo(BindableObject&) and DetachFrom(BindableObject&).
template <class T>
class AttachedCollection {
public:
    explicit AttachedCollection(BindableObject& owner) : owner_(owner) {}
    AttachedCollection(const AttachedCollection&) = delete;
    AttachedCollection& operator=(const AttachedCollection&) = delete;

    // ArgumentNullException for null; the item's attach errors propagate
    // and leave it out.
    void Add(std::shared_ptr<T> item) {
        if (!item) throw core::ArgumentNullException("item");
        item->AttachTo(owner_);
        items_.push_back(std::move(item));
    }

    bool Remove(const T& item) {
        const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& held) { return held.get() == &item; });
        if (it == items_.end()) return false;
        const auto removed = *it;
        items_.erase(it);
        removed->DetachFrom(owner_);
        return true;
    }

    std::size_t Count() const noexcept { return items_.size(); }
    const std::shared_ptr<T>& operator[](std::size_t index) const { return items_.at(index); }

private:
    BindableObject& owner_;
    std::vector<std::shared_ptr<T>> items_;
};

} // namespace platform::forms
