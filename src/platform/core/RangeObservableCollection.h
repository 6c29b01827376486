#pragma once

#include "platform/core/Errors.h"
#include "platform/core/ObservableCollection.h"

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <unordered_map>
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

    // Makes the collection hold exactly the items, in their order, keeping
    // the items it holds already so that a bound list keeps their rows. The
    // items that went are reported as one Remove per run of them, the new
    // ones as one Add per run, and kept items out of order as Moves: only
    // those outside the longest run of kept items already in order move.
    // Nothing is reported when the items are the same. The items must be
    // distinct (in both lists) and hashable.
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    void Reconcile(R&& items) {
        this->CheckReentrancy();
        const std::vector<T> target = CopyOf(std::forward<R>(items));
        std::unordered_map<T, std::size_t> places;
        places.reserve(target.size());
        for (std::size_t i = 0; i < target.size(); ++i) places.emplace(target[i], i);

        // From the back, so that the positions still to look at stay put.
        auto& store = this->Items();
        for (std::size_t end = store.size(); end > 0;) {
            if (places.contains(store[end - 1])) {
                --end;
                continue;
            }
            std::size_t start = end - 1;
            while (start > 0 && !places.contains(store[start - 1])) --start;
            RemoveRun(start, end);
            end = start;
        }

        enum class Fate : unsigned char { New, Stays, Moves };
        std::vector<Fate> fates(target.size(), Fate::New);
        std::vector<std::size_t> keptPlaces;
        keptPlaces.reserve(store.size());
        for (const T& item : store) {
            keptPlaces.push_back(places.at(item));
            fates[keptPlaces.back()] = Fate::Moves;
        }
        for (const std::size_t place : LongestIncreasingRun(keptPlaces)) fates[place] = Fate::Stays;

        // From the back again: each item that is not in place goes just
        // before the one that follows it in the target (or to the end).
        const T* next = nullptr;
        const auto nextPosition = [&] {
            return next ? static_cast<std::size_t>(this->IndexOf(*next)) : this->Count();
        };
        for (std::size_t i = target.size(); i > 0;) {
            const std::size_t last = --i;
            if (fates[last] == Fate::New) {
                while (i > 0 && fates[i - 1] == Fate::New) --i;
                InsertRun(nextPosition(), std::vector<T>(target.begin() + static_cast<std::ptrdiff_t>(i),
                                                         target.begin() + static_cast<std::ptrdiff_t>(last) + 1));
            } else if (fates[last] == Fate::Moves) {
                const std::size_t before = nextPosition();
                const auto from = static_cast<std::size_t>(this->IndexOf(target[last]));
                this->Move(from, from < before ? before - 1 : before);
            }
            next = &target[i];
        }
    }

private:
    void RemoveRun(std::size_t start, std::size_t end) {
        auto& store = this->Items();
        const auto first = store.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = store.begin() + static_cast<std::ptrdiff_t>(end);
        std::vector<T> removed(std::make_move_iterator(first), std::make_move_iterator(last));
        store.erase(first, last);
        RaiseCountAndIndexer();
        this->OnCollectionChanged(
            {NotifyCollectionChangedAction::Remove, {}, std::move(removed), -1, static_cast<std::ptrdiff_t>(start)});
    }

    void InsertRun(std::size_t start, std::vector<T> items) {
        auto& store = this->Items();
        store.insert(store.begin() + static_cast<std::ptrdiff_t>(start), items.begin(), items.end());
        RaiseCountAndIndexer();
        this->OnCollectionChanged(
            {NotifyCollectionChangedAction::Add, std::move(items), {}, static_cast<std::ptrdiff_t>(start), -1});
    }

    // The values of the longest strictly increasing subsequence of distinct values.
    static std::vector<std::size_t> LongestIncreasingRun(const std::vector<std::size_t>& values) {
        // tails[k]: the index of the smallest last value of a run of length k + 1.
        std::vector<std::size_t> tails;
        std::vector<std::ptrdiff_t> previous(values.size(), -1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                             [&](std::size_t index, std::size_t value) { return values[index] < value; });
            if (at != tails.begin()) previous[i] = static_cast<std::ptrdiff_t>(*std::prev(at));
            if (at == tails.end())
                tails.push_back(i);
            else
                *at = i;
        }
        std::vector<std::size_t> run;
        for (auto i = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); i >= 0;
             i = previous[static_cast<std::size_t>(i)])
            run.push_back(values[static_cast<std::size_t>(i)]);
        return run;
    }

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
