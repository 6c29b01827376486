#pragma once

#include "platform/core/CultureInfo.h"

#include <string_view>

namespace testsupport {

// Runs a test under one current culture and restores the one before.
class CultureScope {
public:
    explicit CultureScope(std::string_view name) : previous_(platform::core::CultureInfo::CurrentCulture()) {
        platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo(name));
    }
    ~CultureScope() { platform::core::CultureInfo::SetCurrentCulture(previous_); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    platform::core::CultureInfo previous_;
};

} // namespace testsupport
