#include "shared/ui/NotifyingItemA.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

KELO_DEFINE_MEMBERS(NotifyingItemA, KELO_NOTIFYING_ITEM_A_PROPERTIES)

} // namespace kelo
