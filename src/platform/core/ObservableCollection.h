#pragma once

#include "platform/core/CollectionChanged.h"
#include "platform/core/Errors.h"
#include "platform/core/Event.h"
#include "platform/core/PropertyChanged.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::core {

// A list that tells bound views about every change: PropertyChanged for
// "Count" and "Item[]", and CollectionChanged with what changed. A
// CollectionChanged handler must not change the collection: such a change
// fails with InvalidOperationException and changes nothing.
template <class T>
class ObservableCollection : public INotifyPropertyChanged {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using CollectionChangedEvent =
        Event<ObservableCollection& /*sender*/, const NotifyCollectionChangedEventArgs<T>&>;

    static constexpr std::string_view CountName = "Count";
    static constexpr std::string_view IndexerName = "Item[]";

    ObservableCollection() = default;
    explicit ObservableCollection(std::vector<T> items) : items_(std::move(items)) {}
    ObservableCollection(std::initializer_list<T> items) : items_(items) {}
    ~ObservableCollection() override = default;
    ObservableCollection(const ObservableCollection& other)
        : INotifyPropertyChanged(other), CollectionChanged(), items_(other.items_) {}
    ObservableCollection& operator=(const ObservableCollection&) = delete;

    CollectionChangedEvent CollectionChanged;

    std::size_t Count() const noexcept { return items_.size(); }
    bool Empty() const noexcept { return items_.empty(); }
    // ArgumentOutOfRangeException for an index past the end.
    const T& operator[](std::size_t index) const { return items_.at(CheckIndex(index, items_.size())); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    const std::vector<T>& ToVector() const noexcept { return items_; }

    // The index of the first equal item, or -1.
    std::ptrdiff_t IndexOf(const T& item) const {
        const auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : it - items_.begin();
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Add(T item) { Insert(items_.size(), std::move(item)); }

    void Insert(std::size_t index, T item) {
        CheckReentrancy();
        CheckIndex(index, items_.size() + 1);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
        OnPropertyChanged(CountName);
        OnPropertyChanged(IndexerName);
        OnCollectionChanged({NotifyCollectionChangedAction::Add, {std::move(item)}, {}, Signed(index), -1});
    }

    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        CheckReentrancy();
        const std::ptrdiff_t index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }

    void RemoveAt(std::size_t index) {
        CheckReentrancy();
        CheckIndex(index, items_.size());
        T removed = std::move(items_[index]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        OnPropertyChanged(CountName);
        OnPropertyChanged(IndexerName);
        OnCollectionChanged({NotifyCollectionChangedAction::Remove, {}, {std::move(removed)}, -1, Signed(index)});
    }

    // Replaces the item at the index.
    void Set(std::size_t index, T item) {
        CheckReentrancy();
        CheckIndex(index, items_.size());
        T old = std::exchange(items_[index], item);
        OnPropertyChanged(IndexerName);
        OnCollectionChanged({NotifyCollectionChangedAction::Replace, {std::move(item)}, {std::move(old)},
                             Signed(index), Signed(index)});
    }

    void Move(std::size_t oldIndex, std::size_t newIndex) {
        CheckReentrancy();
        CheckIndex(oldIndex, items_.size());
        CheckIndex(newIndex, items_.size());
        T item = std::move(items_[oldIndex]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(oldIndex));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(newIndex), item);
        OnPropertyChanged(IndexerName);
        OnCollectionChanged(
            {NotifyCollectionChangedAction::Move, {item}, {item}, Signed(newIndex), Signed(oldIndex)});
    }

    void Clear() {
        CheckReentrancy();
        items_.clear();
        OnPropertyChanged(CountName);
        OnPropertyChanged(IndexerName);
        OnCollectionChanged({NotifyCollectionChangedAction::Reset, {}, {}, -1, -1});
    }

protected:
    // The item store, for derived collections that change it in bulk and
    // then raise the notifications themselves.
    std::vector<T>& Items() noexcept { return items_; }

    // Fails while a CollectionChanged handler runs.
    void CheckReentrancy() const {
        if (raising_ > 0)
            throw InvalidOperationException(
                "The collection cannot be changed while its change is being reported.");
    }

    void OnPropertyChanged(std::string_view name) {
        PropertyChanged.Invoke(*this, PropertyChangedEventArgs{std::string(name)});
    }

    void OnCollectionChanged(const NotifyCollectionChangedEventArgs<T>& args) {
        ++raising_;
        struct Unblock {
            int& count;
            ~Unblock() { --count; }
        } unblock{raising_};
        CollectionChanged.Invoke(*this, args);
    }

private:
    static std::size_t CheckIndex(std::size_t index, std::size_t limit) {
        if (index >= limit) throw ArgumentOutOfRangeException("index", "Index is out of range.");
        return index;
    }
    static std::ptrdiff_t Signed(std::size_t index) { return static_cast<std::ptrdiff_t>(index); }

    std::vector<T> items_;
    int raising_ = 0;
};

} // namespace platform::core
