#pragma once

#include <string>

namespace kelo {

// The country of the device's region: the default country of a new shop.
class ICountryService {
public:
    virtual ~ICountryService() = default;
    virtual std::string GetCurrentCountry() = 0;
};

} // namespace kelo
