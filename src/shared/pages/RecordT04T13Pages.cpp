/*
 * Registers two list page types with the main menu, under the kinds 5 and 6 that select them.
 */
#include "shared/pages/RecordT04T13Pages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/RecordT04ListPage.h"
#include "shared/pages/RecordT13ListPage.h"

namespace kelo {

void RegisterRecordT04T13Pages(PageRegistry& registry) {
    registry.Register<RecordT13ListPage>(PageMenu::Main, 5);
    registry.Register<RecordT04ListPage>(PageMenu::Main, 6);
}

} // namespace kelo
