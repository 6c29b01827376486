#pragma once

#include "platform/core/Guid.h"

#include <string_view>

namespace kelo {

// A vehicle of the garage that changed: a row drawn again in place
// (Changed), or one added or deleted, after which the garage loads anew.
struct VehicleChange {
    static constexpr int Added = 0;
    static constexpr int Deleted = 1;
    static constexpr int Changed = 2;

    platform::core::Guid Id;
    int State = Changed;

    friend bool operator==(const VehicleChange&, const VehicleChange&) = default;
};

// The message (sent with a list of VehicleChange) by which the vehicles
// written outside the garage, by the vehicle form or a synchronisation,
// reach an open garage.
inline constexpr std::string_view VehiclesChangedMessage = "VehiclesChanged";

} // namespace kelo
