#pragma once

#include "shared/data/facades/IStampedFacade.h"

namespace kelo {

// The RecordT03 rows as the view models reach them: the stamped calls alone.
using IRecordT03Facade = IStampedFacade<RecordT03>;

} // namespace kelo
