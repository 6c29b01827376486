#pragma once

#include "platform/core/CultureInfo.h"

namespace kelo {

// The platform's language settings; the platform head registers it in the
// dependency locator.
class ILocalizeService {
public:
    virtual ~ILocalizeService() = default;

    // The culture of the device's language and region settings.
    virtual platform::core::CultureInfo GetCurrentCulture() = 0;
    // Makes the culture the current culture of the running program.
    virtual void ApplyCulture(const platform::core::CultureInfo& culture) = 0;
};

} // namespace kelo
