#include "shared/data/models/ListRowItem.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

KELO_DEFINE_MEMBERS(ListRowItem, KELO_LIST_ROW_ITEM_PROPERTIES)
KELO_DEFINE_FIELD_MEMBERS(IntegerHolder, KELO_INTEGER_HOLDER_FIELDS)

} // namespace kelo
