#pragma once

#include "platform/core/Errors.h"
#include "platform/core/ObservableCollection.h"

#include <functional>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

namespace kelo {

class EnumerableHelpers {
public:
    // Calls the action for every element, in order.
    template <std::ranges::input_range R, class Action>
    static void ForEach(R&& sequence, Action&& action) {
        for (auto&& element : sequence) action(element);
    }

    // For every element, every action in order. The sequence is enumerated
    // even when there are no actions. ArgumentNullException for an empty action.
    template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
    static void ForEachAll(R&& sequence, std::span<const std::function<void(const T&)>> actions) {
        for (const auto& action : actions)
            if (!action) throw platform::core::ArgumentNullException("actions");
        for (auto&& element : sequence)
            for (const auto& action : actions) action(element);
    }

    // A new observable collection of the elements, in order.
    template <std::ranges::input_range R, class T = std::ranges::range_value_t<R>>
    static platform::core::ObservableCollection<T> ToObservable(R&& sequence) {
        std::vector<T> items;
        for (auto&& element : sequence) items.push_back(element);
        return platform::core::ObservableCollection<T>(std::move(items));
    }
};

} // namespace kelo
