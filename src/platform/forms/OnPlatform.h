#pragma once

#include "platform/core/Errors.h"
#include "platform/forms/Device.h"
#include "platform/forms/TypeConversion.h"
#include "platform/forms/Value.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::forms {

namespace detail {

// An entry of a per-device value as a T; FormatException naming the entry
// when it does not convert.
template <class T>
T ConvertDeviceEntry(const Value& value, const std::string& entry) {
    auto converted = ConvertValue<T>(value);
    if (!converted)
        throw core::FormatException("The value for " + entry + " of type " + value.TypeName() + " is not a " +
                                    Demangle(typeid(T)));
    return std::move(*converted);
}

} // namespace detail

// A value that differs by platform: the entry of the running platform
// converted to T (entries may be texts such as "16,24,16,4" or "true"), or
// the default when that platform has no entry.
template <class T>
class OnPlatform {
public:
    explicit OnPlatform(T defaultValue = T{}) : default_(std::move(defaultValue)) {}

    OnPlatform& On(std::string platform, Value value) {
        entries_.emplace_back(std::move(platform), std::move(value));
        return *this;
    }

    // FormatException when the platform's entry does not convert to T.
    T Resolve(std::string_view runtimePlatform) const {
        for (const auto& [platform, value] : entries_)
            if (platform == runtimePlatform) return detail::ConvertDeviceEntry<T>(value, platform);
        return default_;
    }
    // For the platform the program runs on.
    T Resolve() const { return Resolve(Device::RuntimePlatform()); }

private:
    T default_;
    std::vector<std::pair<std::string, Value>> entries_;
};

} // namespace platform::forms
