#include "shared/data/models/ThemeModel.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

KELO_DEFINE_MEMBERS(ThemeModel, KELO_THEME_MODEL_PROPERTIES)

} // namespace kelo
