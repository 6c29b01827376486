/*
 * Builds a placemark from four address texts and launch options from the label, then hands both to
 * the registered IMapLauncher. The texts are not checked, so an empty one is passed on as it is.
 */
#include "shared/data/facades/MapsLaunchHelper.h"

#include "platform/core/DependencyService.h"
#include "shared/data/facades/IMapLauncher.h"

#include <utility>

namespace kelo {

platform::async::Task<> MapsLaunchHelper::OpenMapsAsync(std::string label, std::string countryName,
                                                        std::string adminArea, std::string street,
                                                        std::string locality) {
    Placemark place;
    place.CountryName = std::move(countryName);
    place.AdminArea = std::move(adminArea);
    place.Thoroughfare = std::move(street);
    place.Locality = std::move(locality);
    MapLaunchOptions options;
    options.Name = std::move(label);
    options.Mode = NavigationMode::Driving;
    auto launcher = platform::core::DependencyService::Get<IMapLauncher>();
    auto opening = launcher->OpenAsync(std::move(place), std::move(options));
    // The helper's task completes only after the launcher's has; place and options were moved into
    // the call and must not be read from here on.
    co_await opening;
}

} // namespace kelo
