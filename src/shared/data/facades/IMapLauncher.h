#pragma once

#include "platform/async/Task.h"

#include <string>

namespace kelo {

// An address as the device's maps application takes it.
struct Placemark {
    std::string CountryName;
    std::string CountryCode;
    std::string AdminArea;
    std::string SubAdminArea;
    std::string Locality;
    std::string SubLocality;
    std::string Thoroughfare;
    std::string SubThoroughfare;
    std::string PostalCode;
    std::string FeatureName;
};

enum class NavigationMode { None = 0, Default = 1, Bicycling = 2, Driving = 3, Transit = 4, Walking = 5 };

struct MapLaunchOptions {
    // The label of the place in the maps application.
    std::string Name;
    NavigationMode Mode = NavigationMode::None;
};

// The platform's launcher of the maps application; the platform head
// registers it in the dependency locator.
class IMapLauncher {
public:
    virtual ~IMapLauncher() = default;

    // Opens the maps application for the place.
    virtual platform::async::Task<> OpenAsync(Placemark place, MapLaunchOptions options) = 0;
};

} // namespace kelo
