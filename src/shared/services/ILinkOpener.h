#pragma once

#include "platform/async/Task.h"

#include <string>

namespace kelo {

// Opens a link (web address, telephone, mail) with the platform's handler.
class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    // Whether a handler took the link.
    virtual platform::async::Task<bool> OpenAsync(std::string uri) = 0;
};

} // namespace kelo
