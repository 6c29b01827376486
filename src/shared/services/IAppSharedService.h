#pragma once

#include <string>

namespace kelo {

// The application-wide platform service that start-up hands to the
// application object; the record lists pass it one text.
class IAppSharedService {
public:
    virtual ~IAppSharedService() = default;
    virtual void Run(std::string text) = 0;
};

} // namespace kelo
