#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform::web {

// Values by positive id, for a lookup on every element drawn: the ids sit in
// one array (open addressing with linear probing, at most half full), and a
// value stays at its address while the map grows and other values go. Each
// id also has a small hot value (a pointer, say) in the array itself, for
// lookups that need only that and should not touch the value.
template <class T, class Hot>
class IdMap {
public:
    T* Find(std::int64_t id) const noexcept {
        const Slot* slot = SlotOf(id);
        return slot ? slot->Value.get() : nullptr;
    }
    // The id's hot value; Hot() when the id is not in the map.
    Hot HotOf(std::int64_t id) const noexcept {
        const Slot* slot = SlotOf(id);
        return slot ? slot->HotValue : Hot();
    }

    // A new value under the id, which must not be in the map yet.
    T& Add(std::int64_t id, Hot hot) {
        if ((count_ + 1) * 2 > slots_.size()) {
            std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(16, slots_.size() * 2)));
            shift_ = 64 - static_cast<int>(std::countr_zero(slots_.size()));
            for (Slot& slot : old)
                if (slot.Id != 0) Place(std::move(slot));
        }
        auto value = std::make_unique<T>();
        T& added = *value;
        Place({id, hot, std::move(value)});
        ++count_;
        return added;
    }

    void Erase(std::int64_t id) noexcept {
        if (slots_.empty()) return;
        const std::size_t mask = slots_.size() - 1;
        std::size_t gap = Home(id);
        for (; slots_[gap].Id != id; gap = (gap + 1) & mask)
            if (slots_[gap].Id == 0) return;
        // The rest of the probe run moves back into the gap where the gap lies
        // between a value's home and its slot, so that lookups still reach it.
        for (std::size_t i = (gap + 1) & mask; slots_[i].Id != 0; i = (i + 1) & mask) {
            if (((i - Home(slots_[i].Id)) & mask) < ((i - gap) & mask)) continue;
            slots_[gap] = std::move(slots_[i]);
            gap = i;
        }
        slots_[gap] = Slot();
        --count_;
    }

    template <class F>
    void ForEach(F visit) {
        for (Slot& slot : slots_)
            if (slot.Id != 0) visit(slot.Id, *slot.Value);
    }

    std::size_t Size() const noexcept { return count_; }

private:
    struct Slot {
        std::int64_t Id = 0; // free
        Hot HotValue = Hot();
        std::unique_ptr<T> Value;
    };

    const Slot* SlotOf(std::int64_t id) const noexcept {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Home(id);; i = (i + 1) & mask) {
            if (slots_[i].Id == id) return &slots_[i];
            if (slots_[i].Id == 0) return nullptr;
        }
    }

    // Spread by a multiplicative hash: the ids in the map need not be one
    // run (a long list's window holds a few rows' elements among ids given
    // to every row), and ids taken as they stand would then pile up in long
    // probe runs where their values wrap around the array.
    std::size_t Home(std::int64_t id) const noexcept {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }

    void Place(Slot slot) noexcept {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Home(slot.Id);
        while (slots_[i].Id != 0) i = (i + 1) & mask;
        slots_[i] = std::move(slot);
    }

    std::vector<Slot> slots_;
    // 64 less the bits of the array's size (a power of two).
    int shift_ = 64;
    std::size_t count_ = 0;
};

} // namespace platform::web
