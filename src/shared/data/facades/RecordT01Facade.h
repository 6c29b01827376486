#pragma once

#include "shared/data/facades/IRecordT01Facade.h"
#include "shared/data/facades/StampedFacade.h"
#include "shared/data/stores/RecordT01Store.h"

namespace kelo {

// The data facade of the RecordT01 rows, over RecordT01Store.
class RecordT01Facade : public StampedFacade<RecordT01Store, IRecordT01Facade> {};

} // namespace kelo
