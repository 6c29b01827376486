#pragma once

#include "platform/async/Task.h"

#include <string>

namespace kelo {

// Opens the device's maps application for an address.
class MapsLaunchHelper {
public:
    MapsLaunchHelper() = delete;

    // Opens the maps application at the address (country, administrative
    // area, street and locality; no other part of it) under the label, with
    // driving directions.
    static platform::async::Task<> OpenMapsAsync(std::string label, std::string countryName, std::string adminArea,
                                                 std::string street, std::string locality);
};

} // namespace kelo
