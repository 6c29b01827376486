#include "shared/pages/RecordT01T03Pages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/CodeBuiltPages.h"
#include "shared/pages/RecordT03ListPage.h"

namespace kelo {

void RegisterRecordT01T03Pages(PageRegistry& registry) {
    registry.Register<RecordT03ListPage>(PageMenu::Main, 11);
    registry.Register<CodeBuiltPageAC>(PageMenu::Settings, 6);
}

} // namespace kelo
