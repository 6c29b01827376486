/*
 * Hosts the five tabs, each a navigation page around a root taken from the page registry, and
 * leads home-screen shortcuts to their pages. A shortcut arrives through the message hub, selects
 * a tab by table, pops that tab to its root and then opens the registered page. The tab position
 * is the shared key: titles, registry entries and the shortcut table count the tabs from 0 in the
 * same order. RebuildShown replaces the whole page when its texts have to be read again.
 */
#include "shared/pages/MainTabbedPage.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MessageHub.h"
#include "platform/forms/Page.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/App.h"
#include "shared/app/AppResources.h"
#include "shared/app/PageRegistry.h"
#include "shared/app/ShortcutMessage.h"
#include "shared/app/ThemeKeys.h"
#include "shared/ui/NavigationPages.h"

#include <array>
#include <memory>
#include <string>

namespace kelo {

namespace {

using platform::forms::ContentPage;

// The root page its area registered for the tab; until the area is built,
// a titled empty page.
std::shared_ptr<platform::forms::Page> TabRoot(const PageRegistry* registry, int tab, std::string title) {
    // Contains is asked first, so a root that is not registered becomes a placeholder and the
    // number and order of the tabs stay fixed.
    if (registry != nullptr && registry->Contains(PageMenu::Tab, tab)) return registry->Create(PageMenu::Tab, tab);
    auto page = std::make_shared<ContentPage>();
    page->SetTitle(std::move(title));
    return page;
}

// The tab each shortcut code shows, and which code's page is modal.
constexpr std::array<std::size_t, 5> TabOfCode{0, 4, 2, 4, 4};
constexpr std::int32_t ModalShortcutCode = 4;

// Guards the table lookup: a negative code has to be caught here, before the cast to an unsigned
// index turns it into a huge one.
bool IsShortcutCode(std::int32_t code) { return code >= 0 && code < static_cast<std::int32_t>(TabOfCode.size()); }

std::shared_ptr<platform::forms::Page> ShortcutPage(std::int32_t code) {
    const auto registry = platform::core::DependencyService::TryGet<PageRegistry>();
    if (registry) return registry->Create(PageMenu::Shortcut, code);
    platform::core::Log::Warning("MainTabbedPage: no page registry; shortcut " + std::to_string(code) +
                                 " opens nothing");
    return nullptr;
}

} // namespace

MainTabbedPage::MainTabbedPage() {
    App::MarkStarted();
    platform::forms::PageSettings::SetUseSafeArea(*this, false);
    SetDynamicResource(StyleProperty, std::string(ThemeKeys::TabbedPageStyle));
    // The position in this array is the tab number given to the registry and used by TabOfCode, so
    // a new order here has to be followed in both.
    const std::array<std::string, 5> titles{AppResources::StatisticsTabText(), AppResources::ScheduledServicesText(),
                                            AppResources::ExpenseRecordsText(), AppResources::MaintenanceTabText(),
                                            AppResources::MenuTabText()};
    const auto registry = platform::core::DependencyService::TryGet<PageRegistry>();
    for (std::size_t tab = 0; tab < titles.size(); ++tab) {
        auto navigation = std::make_shared<AppNavigationPage>(
            TabRoot(registry.get(), static_cast<int>(tab), titles[tab]));
        platform::forms::PageSettings::SetPrefersLargeTitles(*navigation, true);
        Children().Add(std::move(navigation));
    }
    // Held by the page, so that a page that is gone gets no shortcuts.
    shortcutSubscription_ =
        platform::forms::MessageHub::Subscribe<platform::forms::Application, ShortcutMessage>(
            this, std::string(ShortcutMessageKey),
            [this](platform::forms::Application& sender, const ShortcutMessage& message) {
                return OnShortcutMessage(sender, message);
            });
}

MainTabbedPage::~MainTabbedPage() = default;

void MainTabbedPage::RebuildShown(platform::forms::Application& app) {
    const auto shown = std::dynamic_pointer_cast<MainTabbedPage>(app.MainPage());
    if (!shown) return;
    const auto& tabs = shown->Children();
    std::size_t tab = 0;
    while (tab < tabs.Count() && tabs[tab] != shown->CurrentPage()) ++tab;
    auto rebuilt = std::make_shared<MainTabbedPage>();
    // When the search did not find the current page, tab equals the old count; with five tabs that
    // is 5, the test fails and the new page keeps its initial tab.
    if (tab < rebuilt->Children().Count()) rebuilt->SetCurrentPage(rebuilt->Children()[tab]);
    app.SetMainPage(std::move(rebuilt));
}

void MainTabbedPage::SelectTab(std::int32_t code) {
    if (!IsShortcutCode(code)) return;
    SetCurrentPage(Children()[TabOfCode[static_cast<std::size_t>(code)]]);
}

platform::async::Task<> MainTabbedPage::OnShortcutMessage(platform::forms::Application&, ShortcutMessage message) {
    const std::int32_t code = message.Code;
    if (!IsShortcutCode(code)) co_return;
    // Taken before the first wait, since the page can be replaced while the pop runs; after the
    // wait it is checked before the page is touched again.
    const auto alive = lifetime_.Watch();
    SelectTab(code);
    const auto tab = CurrentPage();
    auto popped = tab->Navigation().PopToRootAsync();
    co_await popped;
    if (!alive) co_return;
    auto page = ShortcutPage(code);
    if (!page) co_return;
    auto& navigation = CurrentPage()->Navigation();
    auto opened = code == ModalShortcutCode ? navigation.PushModalAsync(std::move(page))
                                            : navigation.PushAsync(std::move(page));
    co_await opened;
}

} // namespace kelo
