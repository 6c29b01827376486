#include "shared/app/AppPages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/RecordT04T13Pages.h"

namespace kelo {

void RegisterAppPages(PageRegistry& registry) { RegisterRecordT04T13Pages(registry); }

} // namespace kelo
