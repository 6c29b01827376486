#include "shared/data/models/VehiclePhotoModel.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

KELO_DEFINE_MEMBERS(VehiclePhotoModel, KELO_VEHICLE_PHOTO_MODEL_PROPERTIES)

} // namespace kelo
