#pragma once

#include "shared/data/facades/IRecordT03Facade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/RecordT03Store.h"

namespace kelo {

// The data facade of the RecordT03 rows, over RecordT03Store.
class RecordT03Facade : public StampedFacade<RecordT03Store, IRecordT03Facade> {};

} // namespace kelo
