#include "shared/app/AppPages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/ShellPages.h"

namespace kelo {

void RegisterAppPages(PageRegistry& registry) {
    RegisterShellPages(registry);
}

} // namespace kelo
