#pragma once

#include "platform/core/Errors.h"
#include "platform/core/ObservableCollection.h"

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::core {

// An observable collection that adds, removes and replaces many items with
// one collection-change notification (and one change of "Count" and
// "Item[]"), so that a bound list redraws once per batch.
template <class T>
class RangeObservableCollection : public ObservableCollection<T> {
    using Base = ObservableCollection<T>;

public:
    RangeObservableCollection() = default;
    explicit RangeObservableCollection(std::vector<T> items) : Base(std::move(items)) {}
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, T> &&
                 (!std::same_as<std::remove_cvref_t<R>, RangeObservableCollection>)
    explicit RangeObservableCollection(R&& items) : Base(CopyOf(std::forward<R>(items))) {}

    // Appends the items. Mode Add reports them as one Add at the former end;
    // mode Reset reports a Reset. ArgumentException for any other mode.
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    void AddRange(R&& items, NotifyCollectionChangedAction mode = NotifyCollectionChangedAction::Add) {
        if (mode != NotifyCollectionChangedAction::Add && mode != NotifyCollectionChangedAction::Reset)
            throw ArgumentException("Mode must be either Add or Reset for AddRange.", "mode");
        this->CheckReentrancy();
        std::vector<T> changed = CopyOf(std::forward<R>(items));
        const auto start = static_cast<std::ptrdiff_t>(this->Count());
        auto& store = this->Items();
        // A Reset reports no items, so they move in.
        if (mode == NotifyCollectionChangedAction::Reset)
            store.insert(store.end(), std::make_move_iterator(changed.begin()), std::make_move_iterator(changed.end()));
        else
            store.insert(store.end(), changed.begin(), changed.end());
        RaiseCountAndIndexer();
        if (mode == NotifyCollectionChangedAction::Reset)
            this->OnCollectionChanged({NotifyCollectionChangedAction::Reset, {}, {}, -1, -1});
        else
            this->OnCollectionChanged({NotifyCollectionChangedAction::Add, std::move(changed), {}, start, -1});
    }
    void AddRange(std::initializer_list<T> items,
                  NotifyCollectionChangedAction mode = NotifyCollectionChangedAction::Add) {
        AddRange(std::vector<T>(items), mode);
    }

    // Removes the first equal occurrence of each item; items not present are
    // skipped. Mode Remove reports exactly the removed items as one Remove
    // with no single position (-1); mode Reset reports a Reset. The caller's
    // items are never changed. ArgumentException for any other mode.
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    void RemoveRange(R&& items, NotifyCollectionChangedAction mode = NotifyCollectionChangedAction::Reset) {
        if (mode != NotifyCollectionChangedAction::Remove && mode != NotifyCollectionChangedAction::Reset)
            throw ArgumentException("Mode must be either Remove or Reset for RemoveRange.", "mode");
        this->CheckReentrancy();
        // Copied first: the items may be this very collection.
        const std::vector<T> wanted = CopyOf(std::forward<R>(items));
        std::vector<T> removed;
        auto& store = this->Items();
        for (const T& item : wanted) {
            const auto it = std::find(store.begin(), store.end(), item);
            if (it == store.end()) continue;
            removed.push_back(std::move(*it));
            store.erase(it);
        }
        // Reset too changes the count, so bound count displays are told as well.
        RaiseCountAndIndexer();
        if (mode == NotifyCollectionChangedAction::Reset)
            this->OnCollectionChanged({NotifyCollectionChangedAction::Reset, {}, {}, -1, -1});
        else
            this->OnCollectionChanged({NotifyCollectionChangedAction::Remove, {}, std::move(removed), -1, -1});
    }
    void RemoveRange(std::initializer_list<T> items,
                     NotifyCollectionChangedAction mode = NotifyCollectionChangedAction::Reset) {
        RemoveRange(std::vector<T>(items), mode);
    }

    // Makes the collection hold exactly this one item (one Reset).
    void Replace(T item) { ReplaceRange(std::vector<T>{std::move(item)}); }

    // Makes the collection hold exactly the items (one Reset).
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    void ReplaceRange(R&& items) {
        this->CheckReentrancy();
        // Copied first: the items may be this very collection.
        std::vector<T> replacement = CopyOf(std::forward<R>(items));
        this->Items().clear();
        AddRange(std::move(replacement), NotifyCollectionChangedAction::Reset);
    }

private:
    // A vector handed over is taken as it is; anything else is copied.
    template <class R>
    static std::vector<T> CopyOf(R&& items) {
        if constexpr (std::is_same_v<R, std::vector<T>>) {
            return std::move(items);
        } else {
            std::vector<T> result;
            for (auto&& item : items) result.push_back(static_cast<T>(item));
            return result;
        }
    }

    void RaiseCountAndIndexer() {
        this->OnPropertyChanged(Base::CountName);
        this->OnPropertyChanged(Base::IndexerName);
    }
};

} // namespace platform::core
