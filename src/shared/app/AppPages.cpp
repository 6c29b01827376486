#include "shared/app/AppPages.h"

#include "shared/app/PageRegistry.h"

namespace kelo {

void RegisterAppPages(PageRegistry& registry) { static_cast<void>(registry); }

} // namespace kelo
