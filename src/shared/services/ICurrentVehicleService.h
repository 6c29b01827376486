#pragma once

#include <string>

namespace kelo {

// Tells the platform the name of the vehicle the owner chose last (for its
// widgets and shortcuts).
class ICurrentVehicleService {
public:
    virtual ~ICurrentVehicleService() = default;
    virtual void SetCurrentVehicle(std::string name) = 0;
};

} // namespace kelo
