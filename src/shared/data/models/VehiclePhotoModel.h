#pragma once

#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_VEHICLE_PHOTO_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, Extra1)                                        \
    PLAIN(std::optional<std::string>, ChangeStamp)            \
    PLAIN(bool, RecordFlag)                                   \
    NOTIFYING(platform::core::Guid, Id)                       \
    NOTIFYING(platform::core::Guid, VehicleId)                \
    NOTIFYING(std::optional<std::string>, Text1)              \
    NOTIFYING(std::optional<std::string>, ExtraText1)         \
    NOTIFYING(bool, Flag1)                                    \
    NOTIFYING(std::optional<std::string>, VehicleText)

// The bindable copy of one VehiclePhoto row without its image bytes.
// ExtraText1 is derived from Text1 by the photo list; VehicleText is the
// vehicle's name. It has no rules and no prepared error lists.
class VehiclePhotoModel : public ValidatableModelBase {
public:
    VehiclePhotoModel() = default;

    KELO_PROPERTIES(VehiclePhotoModel, KELO_VEHICLE_PHOTO_MODEL_PROPERTIES)
};

} // namespace kelo
