#include "platform/forms/BindableProperty.h"

#include "platform/forms/BindableObject.h"

#include <atomic>
#include <map>

namespace platform::forms {
namespace {

// Every non-attached property by name, so that a binding path can reach an
// element's properties. Filled while the static property objects are built
// and never changed after start-up.
std::multimap<std::string, const BindableProperty*, std::less<>>& Registry() {
    static std::multimap<std::string, const BindableProperty*, std::less<>> registry;
    return registry;
}

std::uint64_t NextBit() {
    static std::atomic<unsigned> made{0};
    return std::uint64_t{1} << (made++ % 64);
}

} // namespace

BindableProperty::BindableProperty(std::string name, Value defaultValue, Options options, TypeTraits traits)
    : name_(std::move(name)), default_(std::move(defaultValue)), options_(options), traits_(traits), bit_(NextBit()) {
    if (!traits_.Attached) Registry().emplace(name_, this);
}

std::optional<Value> BindableProperty::Convert(const Value& value, const BindableObject& target) const {
    if (value.IsNull()) return traits_.Nullable ? Value() : DefaultValueFor(target);
    if (options_.FromText) {
        if (const auto* text = value.TryGet<std::string>()) return options_.FromText(*text, target);
    }
    return traits_.Convert(value);
}

const BindableProperty* BindableProperty::Find(const BindableObject& object, std::string_view name) {
    const auto [first, last] = Registry().equal_range(name);
    for (auto it = first; it != last; ++it)
        if (it->second->AppliesTo(object)) return it->second;
    return nullptr;
}

} // namespace platform::forms
