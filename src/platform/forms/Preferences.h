#pragma once

#include <string>
#include <string_view>

namespace platform::forms {

// The platform's string preferences: small texts that outlive the process,
// kept in the personal folder and written through on every change.
class Preferences {
public:
    static std::string Get(std::string_view key, std::string_view defaultValue);
    static void Set(std::string_view key, std::string_view value);
    static void Remove(std::string_view key);
};

} // namespace platform::forms
