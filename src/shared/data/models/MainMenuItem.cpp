#include "shared/data/models/MainMenuItem.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

KELO_DEFINE_MEMBERS(MainMenuItem, KELO_MAIN_MENU_ITEM_PROPERTIES)

} // namespace kelo
