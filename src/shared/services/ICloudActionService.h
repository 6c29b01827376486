#pragma once

#include "platform/async/Task.h"

namespace kelo {

// The platform's one action on the owner's cloud storage, started from the
// option table; the task fails with the platform's error.
class ICloudActionService {
public:
    virtual ~ICloudActionService() = default;
    virtual platform::async::Task<> ExecuteAsync() = 0;
};

} // namespace kelo
