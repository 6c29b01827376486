#pragma once

#include "platform/forms/Device.h"
#include "platform/forms/OnPlatform.h"
#include "platform/forms/Value.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::forms {

// A value that differs by the kind of device: the entry of the idiom
// converted to T (entries may be texts such as "250"), or the default when
// that idiom has no entry.
template <class T>
class OnIdiom {
public:
    explicit OnIdiom(T defaultValue = T{}) : default_(std::move(defaultValue)) {}

    OnIdiom& On(TargetIdiom idiom, Value value) {
        entries_.emplace_back(idiom, std::move(value));
        return *this;
    }

    // FormatException when the idiom's entry does not convert to T.
    T Resolve(TargetIdiom idiom) const {
        for (const auto& [entryIdiom, value] : entries_)
            if (entryIdiom == idiom) return detail::ConvertDeviceEntry<T>(value, "idiom " + std::to_string(static_cast<int>(idiom)));
        return default_;
    }
    // For the device the program runs on.
    T Resolve() const { return Resolve(Device::Idiom()); }

private:
    T default_;
    std::vector<std::pair<TargetIdiom, Value>> entries_;
};

} // namespace platform::forms
