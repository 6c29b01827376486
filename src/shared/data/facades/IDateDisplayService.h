#pragma once

#include "platform/core/DateTime.h"

#include <string>

namespace kelo {

// The platform's texts of dates as the lists show them; the platform head
// registers it in the dependency locator.
class IDateDisplayService {
public:
    // The modes of GetDateText.
    static constexpr int MediaDate = 0;
    static constexpr int DocumentDate = 1;

    virtual ~IDateDisplayService() = default;

    virtual std::string GetDateText(platform::core::DateTime date, int mode) = 0;
};

} // namespace kelo
