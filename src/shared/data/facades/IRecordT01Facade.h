#pragma once

#include "shared/data/facades/IStampedFacade.h"

namespace kelo {

// The RecordT01 rows as the view models reach them: the stamped calls alone.
using IRecordT01Facade = IStampedFacade<RecordT01>;

} // namespace kelo
