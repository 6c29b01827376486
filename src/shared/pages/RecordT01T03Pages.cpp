/*
 * Connects two page types to their menu entries, one in the main menu and one under settings, each
 * keyed by a kind constant of that menu's view model.
 */
#include "shared/pages/RecordT01T03Pages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/CodeBuiltPages.h"
#include "shared/pages/RecordT03ListPage.h"
#include "shared/viewmodels/MainMenuViewModel.h"
#include "shared/viewmodels/SettingsMenuViewModel.h"

namespace kelo {

void RegisterRecordT01T03Pages(PageRegistry& registry) {
    registry.Register<RecordT03ListPage>(PageMenu::Main, MainMenuViewModel::ContactsKind);
    registry.Register<CodeBuiltPageAC>(PageMenu::Settings, SettingsMenuViewModel::HelpKind);
}

} // namespace kelo
