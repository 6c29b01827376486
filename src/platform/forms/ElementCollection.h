#pragma once

#include "platform/core/Errors.h"
#include "platform/forms/Element.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform::forms {

// The ordered children of one kind that an element holds (the views of a
// layout, the gesture recognisers of a view). Adding makes the owner the
// child's parent; removing, clearing and the owner's end release it.
template <class T>
class ElementCollection {
    static_assert(std::is_base_of_v<Element, T>);

public:
    using const_iterator = typename std::vector<std::shared_ptr<T>>::const_iterator;

    explicit ElementCollection(Element& owner) : owner_(owner) {}
    ~ElementCollection() {
        for (const auto& item : items_)
            if (item->RealParent() == &owner_) item->LeaveDyingParent();
    }
    ElementCollection(const ElementCollection&) = delete;
    ElementCollection& operator=(const ElementCollection&) = delete;

    std::size_t Count() const noexcept { return items_.size(); }
    bool Empty() const noexcept { return items_.empty(); }
    // ArgumentOutOfRangeException past the end.
    const std::shared_ptr<T>& operator[](std::size_t index) const {
        if (index >= items_.size()) throw core::ArgumentOutOfRangeException("index");
        return items_[index];
    }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    std::ptrdiff_t IndexOf(const T& item) const {
        const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& held) { return held.get() == &item; });
        return it == items_.end() ? -1 : it - items_.begin();
    }

    void Add(std::shared_ptr<T> item) { Insert(items_.size(), std::move(item)); }

    // ArgumentNullException for null; ArgumentOutOfRangeException past the end.
    void Insert(std::size_t index, std::shared_ptr<T> item) {
        if (!item) throw core::ArgumentNullException("item");
        if (index > items_.size()) throw core::ArgumentOutOfRangeException("index");
        T& added = *item;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        added.SetParent(&owner_);
    }

    bool Remove(const T& item) {
        const std::ptrdiff_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }

    void RemoveAt(std::size_t index) {
        if (index >= items_.size()) throw core::ArgumentOutOfRangeException("index");
        const std::shared_ptr<T> removed = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        Release(*removed);
    }

    void Clear() {
        auto removed = std::move(items_);
        items_.clear();
        for (const auto& item : removed) Release(*item);
    }

    // Appends the children for the owner's LogicalChildren.
    void AppendTo(std::vector<Element*>& children) const {
        for (const auto& item : items_) children.push_back(item.get());
    }

private:
    // An item taken over by another parent in the meantime stays with it.
    void Release(T& item) {
        if (item.RealParent() == &owner_) item.SetParent(nullptr);
    }

    Element& owner_;
    std::vector<std::shared_ptr<T>> items_;
};

} // namespace platform::forms
