/*
 * Fills the table through which pages are found: each registration ties a menu and a number to a
 * page, and SettingsMenuPage later asks for its entries by the same pair. It also tells the app
 * how to make its first-run page.
 */
#include "shared/pages/ShellPages.h"

#include "shared/app/App.h"
#include "shared/app/PageRegistry.h"
#include "shared/pages/InfoTextPage.h"
#include "shared/pages/LanguagePage.h"
#include "shared/pages/MainMenuPage.h"
#include "shared/pages/OnboardingPage.h"
#include "shared/pages/SettingsMenuPage.h"
#include "shared/pages/SmallCommandPage.h"
#include "shared/pages/ThemeListPage.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/MainMenuViewModel.h"
#include "shared/viewmodels/SettingsMenuViewModel.h"

#include <memory>

namespace kelo {

namespace {

constexpr int MenuTab = 4;
constexpr int MaintenanceTab = 3;
// Settings kinds that no entry carries but that the page table answers.
constexpr int SettingsSheetKind = 12;
constexpr int MaintenanceListKind = 13;

} // namespace

void RegisterShellPages(PageRegistry& registry) {
    registry.Register<MainMenuPage>(PageMenu::Tab, MenuTab);
    registry.Register<SettingsMenuPage>(PageMenu::Main, MainMenuViewModel::SettingsKind);
    registry.Register<ThemeListPage>(PageMenu::Settings, SettingsMenuViewModel::ThemesKind);
    registry.Register<InfoTextPage>(PageMenu::Settings, SettingsMenuViewModel::InformationKind);
    registry.Register<LanguagePage>(PageMenu::Settings, SettingsMenuViewModel::LanguageKind);
    registry.Register<SmallCommandPage>(PageMenu::Settings, SettingsSheetKind);
    // An alias that forwards to tab 3 when the page is requested, so that tab may be registered
    // after this call. The lambda holds a reference, so the registry must stay at its address.
    registry.Register(PageMenu::Settings, MaintenanceListKind,
                      [&registry] { return registry.Create(PageMenu::Tab, MaintenanceTab); });
    // Nothing is built yet; each call of the lambda makes a new onboarding page inside its own
    // navigation page.
    App::SetFirstRunPage([] { return std::make_shared<AppNavigationPage>(std::make_shared<OnboardingPage>(true)); });
}

} // namespace kelo
