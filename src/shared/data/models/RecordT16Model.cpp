#include "shared/data/models/RecordT16Model.h"

#include "platform/forms/MemberTable.h"

namespace kelo {

RecordT16Model::RecordT16Model() { EnsureErrorLists({"Name"}); }

void RecordT16Model::Reset() { SetName(std::string()); }

KELO_DEFINE_MEMBERS(RecordT16Model, KELO_RECORD_T16_MODEL_PROPERTIES)

} // namespace kelo
