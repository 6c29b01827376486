#include "shared/ui/NotifyingItemB.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

KELO_DEFINE_MEMBERS(NotifyingItemB, KELO_NOTIFYING_ITEM_B_PROPERTIES)

} // namespace kelo
