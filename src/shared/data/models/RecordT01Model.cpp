#include "shared/data/models/RecordT01Model.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

KELO_DEFINE_MEMBERS(RecordT01Model, KELO_RECORD_T01_MODEL_PROPERTIES)

} // namespace kelo
