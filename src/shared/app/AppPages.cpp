#include "shared/app/AppPages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/RecordT01T03Pages.h"
#include "shared/pages/ShellPages.h"

namespace kelo {

void RegisterAppPages(PageRegistry& registry) {
    RegisterShellPages(registry);
    RegisterRecordT01T03Pages(registry);
}

} // namespace kelo
